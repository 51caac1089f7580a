/*
 * Bundles one fake for each platform interface, all writing into one shared journal, so a test can
 * read the whole sequence of what the code under test did. Tests arrange and inspect the public
 * fakes directly. The code under test reaches the same fakes only through the Platform and
 * RunPlatform interfaces. Copying is deleted because those interface objects are bound to members
 * of this instance.
 */
#pragma once

#include <memory>

#include "fakes/fake_clock.h"
#include "fakes/fake_console.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_file_picker.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_login_dialogs.h"
#include "fakes/fake_main_window.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_mouse_pointer.h"
#include "fakes/fake_object.h"
#include "fakes/fake_object_factory.h"
#include "fakes/fake_program_end.h"
#include "fakes/fake_progress_thread.h"
#include "fakes/fake_progress_window.h"
#include "fakes/journal.h"
#include "platform/platform.h"
#include "script/run_script.h"

namespace rss::fakes {

// Every platform interface faked, all writing into one journal.
class FakePlatform {
public:
    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Journal& journal() { return *journal_; }
    const std::shared_ptr<Journal>& shared_journal() const { return journal_; }
    // A fake automation object writing into this journal.
    std::shared_ptr<FakeObject> NewObject(Text name) { return FakeObject::Create(journal_, std::move(name)); }
    // The interfaces as the code under test takes them.
    Platform& platform() { return platform_; }
    // Hands the run the subset of fakes it takes, in the order RunPlatform lists them.
    RunPlatform run_platform() {
        return {boxes, pointer, files, main_window, progress_window, progress_thread, events, clock};
    }

private:
    // Declared above the public fakes on purpose: members are initialised in declaration order,
    // and each fake copies this pointer as it is built, so moving it lower would hand them an
    // unconstructed pointer.
    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();

public:
    FakeMessageBoxes boxes{journal_};
    FakeMousePointer pointer{journal_};
    FakeFileSystem files{journal_};
    FakeRegistry registry{journal_};
    // Takes the registry's reader, so registry must stay declared above it.
    FakeObjectFactory objects{journal_, registry.reader()};
    FakeFilePicker picker{journal_};
    FakeMainWindow main_window{journal_};
    FakeLoginDialogs login_dialogs{journal_};
    FakeProgramEnd end{journal_};
    FakeProgressWindow progress_window{journal_};
    FakeProgressThread progress_thread;
    FakeEventPump events;
    FakeClock clock;
    FakeConsole console{journal_};

private:
    // Declared after every fake it refers to, for the same initialisation-order reason as
    // journal_.
    Platform platform_{boxes, pointer,         files,           objects, picker, main_window, login_dialogs,
                       end,   progress_window, progress_thread, events,  clock,  console};
};

}  // namespace rss::fakes
