/*
 * Holds the login settings in a single static object, read through login() and replaced whole by
 * setLogin(), and puts the shared variables back to their start values.
 */
#include "common/core/globals.h"

namespace {
LoginSettings& settings()
{
    // Created at the first call, so it exists whenever login() is used.
    static LoginSettings s;
    return s;
}
} // namespace

const LoginSettings& login() { return settings(); }

void setLogin(LoginSettings s) { settings() = std::move(s); }

void resetGlobals()
{
    gLoginOk = false;
    gDbPassword.clear();
    gReamWeightFormat = QStringLiteral("0.00");
    gSessionId.clear();
    gConnectionString.clear();
    gOpenVoucherId.clear();
    gConsignSalesNo.clear();
    gConsignSalesLine = 0;
    gConsignLineValues.clear();
    for (QString* s : {&gGridBackColorBkg, &gGridBackColor, &gGridBackColorFixed, &gGridForeColorFixed,
                       &gGridBackColorSel, &gGridForeColorSel, &gGridLineColor})
        s->clear();
    setLogin({});
}
