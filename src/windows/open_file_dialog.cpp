/*
 * Runs the system's open-file dialog modally and returns the picked path as Text. The
 * bar-separated filter is rewritten into the null-separated form the dialog reads. A fixed wide
 * buffer receives the path. A failing dialog becomes a Failure with the extended error code and a
 * short description.
 */
#include "windows/open_file_dialog.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "automation/failure.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

// Room for a long path ("\\?\" form) and its terminating null.
constexpr DWORD kFileBufferLength = 32768;

// "description|pattern|..." as the dialog wants it: each part ending in a null, the whole list
// ending in one more.
std::wstring DialogFilter(TextView filter) {
    std::wstring converted = ToWide(filter);
    // Example: "SQL files|*.sql" becomes "SQL files\0*.sql", and the pushed null then ends the
    // last part.
    std::replace(converted.begin(), converted.end(), L'|', L'\0');
    converted.push_back(L'\0');
    return converted;  // c_str() adds the final null.
}

// Codes not named here get the generic message.
Text DialogErrorDescription(DWORD error) {
    switch (error) {
        case CDERR_DIALOGFAILURE:
            return u"The open-file dialog could not be created.";
        case CDERR_INITIALIZATION:
        case CDERR_MEMALLOCFAILURE:
        case CDERR_MEMLOCKFAILURE:
            return u"Not enough memory for the open-file dialog.";
        case FNERR_BUFFERTOOSMALL:
            return u"The file name is too long.";
        case FNERR_INVALIDFILENAME:
            return u"The file name is not valid.";
        default:
            return u"The open-file dialog failed.";
    }
}

}  // namespace

Text OpenFileDialog::PickFileToOpen(TextView filter, TextView title) {
    const std::wstring wide_filter = DialogFilter(filter);
    const std::wstring wide_title = ToWide(title);
    std::wstring file(kFileBufferLength, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = wide_filter.c_str();
    // The index counts from one, so the first description and pattern pair starts selected.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kFileBufferLength;
    dialog.lpstrTitle = wide_title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        const DWORD error = CommDlgExtendedError();
        // Zero means the user cancelled or closed the dialog, so there was no failure.
        if (error == 0) {
            return Text();
        }
        throw Failure(error, DialogErrorDescription(error));
    }
    // The path ends at its first null. Cutting there drops the unused rest of the buffer.
    file.resize(file.find(L'\0'));
    return FromWide(file);
}

}  // namespace rss::win
