#pragma once

#include "automation/object.h"
#include "automation/text.h"

namespace rss {

class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;

    // An automation object on the local machine, by its class name. Raises Failure.
    virtual ObjectRef CreateObject(TextView class_name) = 0;
    // An automation object by class id, asking for the given interface; members are still reached
    // by name. Ids are written "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}". Raises Failure.
    virtual ObjectRef CreateObjectFromClassId(TextView class_id, TextView interface_id) = 0;
    // The registry reader component: ReadRegistryString(hive, key, value name, out text), all by
    // reference; a missing value leaves the text empty.
    virtual ObjectRef CreateRegistryReader() = 0;
};

}  // namespace rss
