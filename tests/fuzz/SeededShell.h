#pragma once
// The shell with every window registered, a clerk with every right signed in, and the masters the
// seed documents name (FuzzDocuments.h) on the test's database.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"

namespace fuzzdocs {

class SeededShell : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        apptest::signInClerkWithEveryRight();
        InsertMasters(c());
    }
};

} // namespace fuzzdocs
