#include "script/run_script.h"

#include <string>

#include "automation/failure.h"
#include "script/execute_statements.h"
#include "script/log_path.h"
#include "script/read_script_file.h"

namespace rss {

namespace {

void Tell(MessageBoxes& boxes, TextView text) {
    boxes.Show(text, kRunScriptTitle, Buttons::kOk, Icon::kInformation);
}

Text CountText(std::size_t count) {
    const std::string digits = std::to_string(count);
    return Text(digits.begin(), digits.end());
}

Text UnreadableScriptText(const Text& script_path, const Failure& failure) {
    return u"The script " + script_path + u" could not be read:" + Text(kLineBreak) + failure.description();
}

Text UnwritableLogText(std::size_t failed_pieces, const Text& log_path, const Failure& failure) {
    const Text statements = failed_pieces == 1 ? u" statement failed." : u" statements failed.";
    return CountText(failed_pieces) + statements + u"  The log file " + log_path + u" could not be written:" +
           Text(kLineBreak) + failure.description();
}

Text LogWrittenText(const Text& log_path) {
    return u"Errors were copied to a log file.  Please see " + log_path + u" for details." +
           Text(kLineBreak) + u"NOTE: Certain errors are expected.";
}

}  // namespace

void RunScript(const Text& script_path,
               const ObjectRef& company_object,
               MessageBoxes& boxes,
               MousePointer& pointer,
               FileSystem& files) {
    if (script_path.empty()) {
        Tell(boxes, u"Please select a file.");
        return;
    }
    if (!files.IsNormalFile(script_path)) {
        Tell(boxes, u"That file does not exist.");
        return;
    }
    pointer.SetHourglass();
    Text script_text;
    try {
        script_text = ReadScriptFile(script_path, files);
    } catch (const Failure& failure) {
        pointer.SetDefault();
        Tell(boxes, UnreadableScriptText(script_path, failure));
        return;
    }
    ErrorReport report = ExecuteStatements(std::move(script_text), company_object);
    Text log_text;
    if (!report.text.empty()) {
        log_text = std::move(report.text);
        log_text += kLineBreak;
    }
    pointer.SetDefault();
    if (log_text.empty()) {
        Tell(boxes, u"Operation completed");
        return;
    }
    const Text log_path = LogPathFor(script_path);
    try {
        files.WriteAll(log_path, ToUtf8(log_text));
    } catch (const Failure& failure) {
        Tell(boxes, UnwritableLogText(report.failed_pieces, log_path, failure));
        return;
    }
    Tell(boxes, LogWrittenText(log_path));
}

}  // namespace rss
