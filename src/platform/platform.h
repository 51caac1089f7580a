/*
 * Bundles the platform services the program uses into one struct that is passed around instead of
 * each service alone.
 */
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/event_pump.h"
#include "platform/file_picker.h"
#include "platform/file_system.h"
#include "platform/login_dialog_view.h"
#include "platform/main_window_view.h"
#include "platform/message_boxes.h"
#include "platform/mouse_pointer.h"
#include "platform/object_factory.h"
#include "platform/program_end.h"
#include "platform/progress_thread.h"
#include "platform/progress_window_view.h"

namespace rss {

// Everything the program asks of the platform.
struct Platform {
    // Members are references, so the struct cannot be default-built or reseated, and every service
    // must outlive it.
    MessageBoxes& boxes;
    MousePointer& pointer;
    FileSystem& files;
    ObjectFactory& objects;
    FilePicker& picker;
    MainWindowView& main_window;
    LoginDialogFactory& login_dialogs;
    ProgramEnd& end;
    ProgressWindowView& progress_window;
    ProgressThread& progress_thread;
    EventPump& events;
    Clock& clock;
    // Aggregate initialisation lists the services in this order.
    Console& console;
};

}  // namespace rss
