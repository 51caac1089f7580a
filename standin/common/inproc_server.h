#pragma once

#include <windows.h>

#include "common/class_factory.h"

namespace standin {

// What an in-process server's DllGetClassObject answers when it serves the one class `served`, whose
// objects `create` makes.
HRESULT GetClassObject(REFCLSID served,
                       ClassFactory::Creator create,
                       REFCLSID asked,
                       REFIID iid,
                       void** object);
// What its DllCanUnloadNow answers: S_OK once no object of the module is left.
HRESULT CanUnloadNow();

}  // namespace standin
