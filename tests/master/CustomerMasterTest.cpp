// The customer master window driven as a user drives it.
#include "MasterTest.h"
#include "PartyFixture.h"
#include "RecordWindowTests.h"
#include "master/frm客戶管理系統.h"

RECORD_WINDOW_TESTS(Customer, frm客戶管理系統)
