#pragma once
// A save whose lines or postings ran into a key already stored: shown to the user as a refusal,
// yet a fault of the program (the kill test counts it as one).
#include "common/core/RuleViolation.h"

class DuplicateRows : public RuleViolation {
public:
    using RuleViolation::RuleViolation;
};
