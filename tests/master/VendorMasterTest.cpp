// The vendor master window driven as a user drives it.
#include "MasterTest.h"
#include "PartyFixture.h"
#include "RecordWindowTests.h"
#include "master/frm廠商管理系統.h"

RECORD_WINDOW_TESTS(Vendor, frm廠商管理系統)
