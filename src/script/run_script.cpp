#include "script/run_script.h"

#include <optional>
#include <string>
#include <string_view>

#include "automation/failure.h"
#include "script/execute_statements.h"
#include "script/failure_log.h"
#include "script/log_path.h"
#include "script/read_script_file.h"
#include "script/run_progress.h"
#include "script/statement_cutter.h"

namespace rss {

namespace {

void Tell(MessageBoxes& boxes, TextView text) {
    boxes.Show(text, kRunScriptTitle, Buttons::kOk, Icon::kInformation);
}

Text CountText(std::size_t count) {
    const std::string digits = std::to_string(count);
    return Text(digits.begin(), digits.end());
}

Text FileNameOf(const Text& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == Text::npos ? path : path.substr(slash + 1);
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

Text StoppedText(std::size_t first_not_run) {
    return u"The script was stopped before statement " + CountText(first_not_run) + u".";
}

Text UnreadableAfterText(std::size_t last_run) {
    return u"The script could not be read after statement " + CountText(last_run) + u".";
}

// Hears of the run's statements and failures for the progress window and the log.
class RunWatch final : public RunMonitor {
public:
    RunWatch(RunProgressController& progress, const ScriptFileText& text, FailureLog& log)
        : progress_(progress), text_(text), log_(log) {}

    bool BeforeStatement(std::size_t number, std::uint64_t position) override {
        return progress_.BeforeStatement(number, text_.BytesBefore(position));
    }
    void Failed(TextView record) override {
        log_.Add(record);
        progress_.Failed();
    }

private:
    RunProgressController& progress_;
    const ScriptFileText& text_;
    FailureLog& log_;
};

// What the run comes to, told once the main window takes input again. A run that ended early, stopped
// or because the script could not be read on, says so first, and its log ends with that line in place
// of the final line break; the box gives the system's text for a read that failed.
Text Outcome(const ErrorReport& report, const Text& script_path, FailureLog& log) {
    if (report.unreadable && report.unreadable->after_statement == 0) {
        // Nothing ran: the script could not be read, as when a survey's read fails.
        return UnreadableScriptText(script_path, report.unreadable->failure);
    }
    Text ended;
    Text why;
    if (report.stopped_before) {
        ended = StoppedText(*report.stopped_before);
    } else if (report.unreadable) {
        ended = UnreadableAfterText(report.unreadable->after_statement);
        why = Text(kLineBreak) + report.unreadable->failure.description();
    }
    if (report.text.empty()) {
        return ended.empty() ? Text(u"Operation completed") : ended + why;
    }
    const Text ended_line = ended.empty() ? Text() : ended + Text(kLineBreak);
    const Text box_start = ended.empty() ? Text() : ended + why + Text(kLineBreak);
    try {
        log.Finish(report.text, ended.empty() ? Text(kLineBreak) : ended_line);
    } catch (const Failure& failure) {
        return box_start + UnwritableLogText(report.failed_pieces, log.path(), failure);
    }
    return box_start + LogWrittenText(log.path());
}

RunOutcome OutcomeOf(const ErrorReport& report) {
    if (report.unreadable && report.unreadable->after_statement == 0) {
        return RunOutcome::kNotRun;
    }
    if (report.stopped_before || report.unreadable) {
        return RunOutcome::kStopped;
    }
    return report.text.empty() ? RunOutcome::kAllSucceeded : RunOutcome::kSomeFailed;
}

}  // namespace

RunOutcome RunScript(const Text& script_path, const ObjectRef& company_object, const RunPlatform& platform) {
    if (script_path.empty()) {
        Tell(platform.boxes, u"Please select a file.");
        return RunOutcome::kNotRun;
    }
    if (!platform.files.IsNormalFile(script_path)) {
        Tell(platform.boxes, u"That file does not exist.");
        return RunOutcome::kNotRun;
    }
    platform.pointer.SetHourglass();
    platform.main_window.SetEnabled(false);
    SurveyedScript script;
    try {
        script = SurveyScriptFile(script_path, platform.files);
    } catch (const Failure& failure) {
        platform.events.LetPendingEventsThrough();
        platform.main_window.SetEnabled(true);
        platform.pointer.SetDefault();
        Tell(platform.boxes, UnreadableScriptText(script_path, failure));
        return RunOutcome::kNotRun;
    }
    ScriptFileText text(*script.file, script.encoding, [&files = platform.files](std::string_view bytes) {
        return files.DecodeAnsi(bytes);
    });
    StatementCutter cutter(text, std::move(script.go_lines));
    FailureLog log(platform.files, LogPathFor(script_path));
    RunProgressController progress(platform.progress_window, platform.events, platform.clock,
                                   FileNameOf(script_path), script.bytes);
    RunWatch watch(progress, text, log);
    const ErrorReport report = ExecuteStatements(cutter, company_object, watch);
    // The script is closed to writers from its first read to its last piece, and no longer.
    script.file.reset();
    // What came meanwhile goes through before the main window takes input again, and the window
    // takes it before the progress window goes, so that the focus returns to it.
    platform.events.LetPendingEventsThrough();
    platform.main_window.SetEnabled(true);
    progress.Close();
    platform.pointer.SetDefault();
    Tell(platform.boxes, Outcome(report, script_path, log));
    return OutcomeOf(report);
}

}  // namespace rss
