#pragma once

#include "platform/file_picker.h"

namespace rss::win {

// The system's open-file dialog, owned by the active window. The picked file and its folder must
// exist; the process's current folder is left alone.
class OpenFileDialog final : public rss::FilePicker {
public:
    // Raises a failure numbered with CommDlgExtendedError when the dialog itself fails; a cancel is
    // the empty text.
    Text PickFileToOpen(TextView filter, TextView title) override;
};

}  // namespace rss::win
