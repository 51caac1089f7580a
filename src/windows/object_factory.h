#pragma once

#include "platform/object_factory.h"

namespace rss::win {

// Creates automation objects through COM on the local machine. Needs a COM apartment on the
// calling thread.
class ObjectFactory final : public rss::ObjectFactory {
public:
    ObjectRef CreateObject(TextView class_name) override;
    ObjectRef CreateObjectFromClassId(TextView class_id, TextView interface_id) override;
    ObjectRef CreateRegistryReader() override;
};

}  // namespace rss::win
