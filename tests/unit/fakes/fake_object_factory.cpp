/*
 * FakeRegistry keeps text values in a map that it shares with its reader's scripted
 * ReadRegistryString action, so SetString and Remove still change what the reader returns after
 * construction. FakeObjectFactory journals each creation request, counts it by name, and then
 * resolves it through one private Create.
 */
#include "fakes/fake_object_factory.h"

namespace rss::fakes {

FakeRegistry::FakeRegistry(std::shared_ptr<Journal> journal)
    : reader_(FakeObject::Create(std::move(journal), u"RegistryReader")),
      values_(std::make_shared<std::map<Location, Text>>()) {
    // The lambda captures the shared map rather than this, so the reader keeps working even if the
    // FakeRegistry is moved or destroyed first.
    reader_->On(u"ReadRegistryString").Does([values = values_](std::span<Argument> arguments) {
        if (arguments.size() != 4) {
            throw Failure(0x8002000E, u"Invalid number of parameters.");
        }
        // The arguments are hive, key path and value name. Lookup is exact, including letter case.
        const Location location{arguments[0].value().ToInt32(), arguments[1].value().ToText(),
                                arguments[2].value().ToText()};
        if (const auto found = values->find(location); found != values->end()) {
            arguments[3].WriteBack(Value(found->second));
        }
    });
}

void FakeRegistry::SetString(std::int32_t hive, const Text& key, const Text& name, Text value) {
    (*values_)[{hive, key, name}] = std::move(value);
}

void FakeRegistry::Remove(std::int32_t hive, const Text& key, const Text& name) {
    values_->erase({hive, key, name});
}

FakeObjectFactory::FakeObjectFactory(std::shared_ptr<Journal> journal,
                                     std::shared_ptr<FakeObject> registry_reader)
    : journal_(std::move(journal)), registry_reader_(std::move(registry_reader)) {}

void FakeObjectFactory::Register(const Text& class_name, std::shared_ptr<FakeObject> object) {
    classes_[class_name] = std::move(object);
}

void FakeObjectFactory::RegisterMaker(const Text& class_name,
                                      std::function<std::shared_ptr<FakeObject>()> make) {
    makers_[class_name] = std::move(make);
}

void FakeObjectFactory::FailCreation(const Text& class_name, std::uint32_t number, Text description) {
    failures_.insert_or_assign(class_name, Failure(number, std::move(description)));
}

int FakeObjectFactory::CreationCount(const Text& class_name) const {
    const auto found = creations_.find(class_name);
    return found == creations_.end() ? 0 : found->second;
}

ObjectRef FakeObjectFactory::Create(const Text& class_name) {
    // The count is taken before any failure check, so failed creations also show in CreationCount.
    ++creations_[class_name];
    // The order is a scripted failure, then the registry reader name, then a maker, then a
    // registered object. A maker therefore shadows Register for the same name.
    if (const auto failure = failures_.find(class_name); failure != failures_.end()) {
        throw failure->second;
    }
    if (class_name == kRegistryReader) {
        return registry_reader_->Ref();
    }
    if (const auto maker = makers_.find(class_name); maker != makers_.end()) {
        // The maker runs on each creation, so it can give a fresh object every time. A registered
        // object is the same one behind each new reference.
        return maker->second()->Ref();
    }
    const auto found = classes_.find(class_name);
    if (found == classes_.end()) {
        throw Failure(kInvalidClassString, u"Invalid class string");
    }
    return found->second->Ref();
}

ObjectRef FakeObjectFactory::CreateObject(TextView class_name) {
    journal_->Record(EventKind::kCreate, "Create " + Quoted(class_name));
    return Create(Text(class_name));
}

ObjectRef FakeObjectFactory::CreateObjectFromClassId(TextView class_id, TextView interface_id) {
    journal_->Record(EventKind::kCreate, "Create " + ToUtf8(class_id) + " as " + ToUtf8(interface_id));
    return Create(Text(class_id));
}

ObjectRef FakeObjectFactory::CreateRegistryReader() {
    journal_->Record(EventKind::kCreate, "Create RegistryReader");
    return Create(Text(kRegistryReader));
}

}  // namespace rss::fakes
