#include "purchasing/Forms.h"
#include "common/FormRegistry.h"
#include "purchasing/IntakeForm.h"

void registerPurchasingForms()
{
    // Intake pricing, normal and wide layouts.
    registerForm(QStringLiteral("frm進料入庫作業"), [] { return new IntakeForm(false); });
    registerForm(QStringLiteral("frm進料入庫作業1"), [] { return new IntakeForm(true); });
}
