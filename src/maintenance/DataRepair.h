#pragma once
// The data reorganisation run after a compaction (and after a conversion): fixed repairs that fill
// defaults on every run, then the numbered fix-up steps 1-21 that bring older data up to date.
//
// The marker 公司基本資料.選項 (first row) holds k characters "2" once step k is done; a run starts
// at the first step it lacks. Each step is one transaction holding its work and its marker, so a
// kill leaves it whole or not done at all. A failed step stops the chain: the marker stays before
// it and the next run tries it again. Databases this program creates carry the full marker, so on
// them only the fixed repairs run.
#include "admin/Company.h"
#include "maintenance/Maintenance.h"
#include "db/Database.h"
#include <QString>
#include <functional>

// The number of steps the stored marker counts as done (0 without a company row or with a "1" in it).
int FixupStepsDone(db::Connection& c);

// The fixed repairs, one transaction. Throws db::Error.
void RunFixedRepairs(db::Connection& c);

// Step k (1-21) in its own transaction with its marker. Throws; nothing of the step stays then.
void RunFixupStep(db::Connection& c, int step);

// "修正資料<k>錯誤".
QString FixupStepTitle(int step);

struct ReorganizeOutcome {
    int firstStep = 0;    // the first step this run tried; 0 when none was due
    int failedStep = 0;   // the step that failed and stopped the chain; 0 when none did
    QString error;        // its error text
};

// The whole reorganisation: the fixed repairs (their failure throws, no step runs), then the steps
// from the marker on, stopping at the first that fails.
ReorganizeOutcome ReorganizeData(db::Connection& c, const MaintenanceProgress& progress = {});

// Tests: runs inside step k's transaction after its work, before its marker is written.
void SetFixupStepHook(std::function<void(int step)> hook);
