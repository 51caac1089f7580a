#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "automation/failure.h"
#include "fakes/fake_object.h"
#include "fakes/journal.h"
#include "platform/object_factory.h"

namespace rss::fakes {

// The registry as the registry reader component shows it: text values by hive, key and name, with
// exact names. ReadRegistryString writes a value it has into its fourth argument and leaves the
// argument alone for a value it lacks.
class FakeRegistry {
public:
    static constexpr std::int32_t kCurrentUser = static_cast<std::int32_t>(0x80000001U);

    explicit FakeRegistry(std::shared_ptr<Journal> journal);

    void SetString(std::int32_t hive, const Text& key, const Text& name, Text value);
    void Remove(std::int32_t hive, const Text& key, const Text& name);
    // The component that the factory hands out; its replies may be replaced by a test.
    const std::shared_ptr<FakeObject>& reader() const { return reader_; }

private:
    using Location = std::tuple<std::int32_t, Text, Text>;

    std::shared_ptr<FakeObject> reader_;
    std::shared_ptr<std::map<Location, Text>> values_;
};

// Hands out fake objects registered by class name or class id; creating anything else fails as an
// unknown class would.
class FakeObjectFactory : public ObjectFactory {
public:
    static constexpr std::uint32_t kInvalidClassString = 0x800401F3;
    // The name under which CreateRegistryReader counts and fails.
    static constexpr TextView kRegistryReader = u"RegistryReader";

    FakeObjectFactory(std::shared_ptr<Journal> journal, std::shared_ptr<FakeObject> registry_reader);

    // `class_name` or a class id written "{...}".
    void Register(const Text& class_name, std::shared_ptr<FakeObject> object);
    // Each creation of `class_name` hands out what `make` gives, e.g. a new object every time.
    void RegisterMaker(const Text& class_name, std::function<std::shared_ptr<FakeObject>()> make);
    void FailCreation(const Text& class_name, std::uint32_t number, Text description);
    int CreationCount(const Text& class_name) const;

    ObjectRef CreateObject(TextView class_name) override;
    ObjectRef CreateObjectFromClassId(TextView class_id, TextView interface_id) override;
    ObjectRef CreateRegistryReader() override;

private:
    ObjectRef Create(const Text& class_name);

    std::shared_ptr<Journal> journal_;
    std::shared_ptr<FakeObject> registry_reader_;
    std::map<Text, std::shared_ptr<FakeObject>> classes_;
    std::map<Text, std::function<std::shared_ptr<FakeObject>()>> makers_;
    std::map<Text, Failure> failures_;
    std::map<Text, int> creations_;
};

}  // namespace rss::fakes
