#pragma once
// Tests change the login settings through this one helper: a copy of the current settings is
// handed to `edit` and replaces them whole.
#include "common/core/globals.h"
#include <utility>

template <class Edit>
void EditLogin(Edit&& edit)
{
    LoginSettings s = login();
    std::forward<Edit>(edit)(s);
    setLogin(std::move(s));
}
