/*
 * Carries out the Run command, from the path checks to the last box. It surveys the script, and in
 * sqlcmd mode the substituted text too, then builds a StatementCutter over whichever text applies.
 * ExecuteStatements runs the statements with a RunWatch that feeds both the progress controller
 * and the failure log. Once the checks pass, the main window is disabled and the pointer shows an
 * hourglass; the refused and unreadable paths restore both before their box, and so does the end
 * of a run. The file is let go before the window is enabled again, and the report then becomes
 * both the box's text and the returned RunOutcome.
 */
#include "script/run_script.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "automation/failure.h"
#include "script/execute_statements.h"
#include "script/failure_log.h"
#include "script/log_path.h"
#include "script/read_script_file.h"
#include "script/run_progress.h"
#include "script/sqlcmd_survey.h"
#include "script/sqlcmd_text.h"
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

// Keeps what follows the last backslash or slash: a path ending in scripts, backslash, a.sql gives
// a.sql, and a path with neither is returned whole.
Text FileNameOf(const Text& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == Text::npos ? path : path.substr(slash + 1);
}

Text UnreadableScriptText(const Text& script_path, const Failure& failure) {
    return u"The script " + script_path + u" could not be read:" + Text(kLineBreak) + failure.description();
}

// Chooses singular or plural by the count: 1 gives "1 statement failed.", and 3 gives "3
// statements failed.".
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

Text HostEndedText(std::size_t during) {
    return u"Stockmere ended during statement " + CountText(during) + u".";
}

Text StoppedOnErrorText(std::size_t failed) {
    return u"The script was stopped after statement " + CountText(failed) +
           u", which failed: the script says :on error exit.";
}

Text UnreadableAfterText(std::size_t last_run) {
    return u"The script could not be read after statement " + CountText(last_run) + u".";
}

// Hears of the run's statements and failures for the progress window and the log, and of where a
// script in sqlcmd mode ends its run on a failure.
class RunWatch final : public RunMonitor {
public:
    // A plain script has no :on error exit to obey, so exits_on_failure_ stays empty and
    // GoesOnAfterFailure always lets the run go on.
    RunWatch(RunProgressController& progress, const ScriptFileText& text, FailureLog& log)
        : progress_(progress),
          bytes_before_([&text](std::uint64_t position) { return text.BytesBefore(position); }),
          log_(log) {}
    RunWatch(RunProgressController& progress, const SqlcmdText& text, FailureLog& log)
        : progress_(progress),
          bytes_before_([&text](std::uint64_t position) { return text.BytesBefore(position); }),
          exits_on_failure_([&text](std::uint64_t end) { return text.ExitsOnFailure(end); }),
          log_(log) {}

    // The monitor is handed a position in the text, but the progress controller divides by the
    // script's length in bytes, so BytesBefore converts the position to bytes first.
    bool BeforeStatement(std::size_t number, std::uint64_t position) override {
        return progress_.BeforeStatement(number, bytes_before_(position));
    }
    void Failed(TextView record) override {
        log_.Add(record);
        progress_.Failed();
    }
    // Without a sqlcmd text there is nothing to ask, so the run goes on; with one, the text
    // decides from where the failed piece ends.
    bool GoesOnAfterFailure(std::uint64_t end) override {
        return !exits_on_failure_ || !exits_on_failure_(end);
    }

private:
    RunProgressController& progress_;
    std::function<std::uint64_t(std::uint64_t)> bytes_before_;
    std::function<bool(std::uint64_t)> exits_on_failure_;
    FailureLog& log_;
};

// What the run comes to, told once the main window takes input again. A run that ended early, stopped,
// because the script could not be read on or because the host's process is gone, says so first, and
// its log ends with that line in place of the final line break; the box gives the system's text for a
// read or a host that failed.
Text Outcome(const ErrorReport& report, const Text& script_path, FailureLog& log) {
    // A read failure before any statement means nothing ran, so the box gives only that failure
    // and no log is written.
    if (report.unreadable && report.unreadable->after_statement == 0) {
        // Nothing ran: the script could not be read, as when a survey's read fails.
        return UnreadableScriptText(script_path, report.unreadable->failure);
    }
    Text ended;
    Text why;
    // Only one kind of early end is told, checked in this order; the system's text in why goes
    // only with a read failure or a host that ended.
    if (report.stopped_before) {
        ended = StoppedText(*report.stopped_before);
    } else if (report.stopped_after_failure) {
        ended = StoppedOnErrorText(*report.stopped_after_failure);
    } else if (report.unreadable) {
        ended = UnreadableAfterText(report.unreadable->after_statement);
        why = Text(kLineBreak) + report.unreadable->failure.description();
    } else if (report.host_ended) {
        ended = HostEndedText(report.host_ended->during_statement);
        why = Text(kLineBreak) + report.host_ended->failure.description();
    }
    // With no failure records, no log is written: the box says the operation completed, or tells
    // how the run ended early.
    if (report.text.empty()) {
        return ended.empty() ? Text(u"Operation completed") : ended + why;
    }
    const Text ended_line = ended.empty() ? Text() : ended + Text(kLineBreak);
    const Text box_start = ended.empty() ? Text() : ended + why + Text(kLineBreak);
    // A log that cannot be written still leaves the box telling how many statements failed,
    // together with the write failure's text.
    try {
        log.Finish(report.text, ended.empty() ? Text(kLineBreak) : ended_line);
    } catch (const Failure& failure) {
        return box_start + UnwritableLogText(report.failed_pieces, log.path(), failure);
    }
    return box_start + LogWrittenText(log.path());
}

// Checks run in the same order as Outcome, so the returned value matches the box: nothing run
// first, then any early end, then whether any failure was recorded.
RunOutcome OutcomeOf(const ErrorReport& report) {
    if (report.unreadable && report.unreadable->after_statement == 0) {
        return RunOutcome::kNotRun;
    }
    if (report.stopped_before || report.stopped_after_failure || report.unreadable || report.host_ended) {
        return RunOutcome::kStopped;
    }
    return report.text.empty() ? RunOutcome::kAllSucceeded : RunOutcome::kSomeFailed;
}

}  // namespace

RunOutcome RunScript(const Text& script_path,
                     const ObjectRef& company_object,
                     const RunPlatform& platform,
                     const ScriptVariables& variables) {
    // These two checks come before the window is disabled, so their boxes need nothing restored.
    if (script_path.empty()) {
        Tell(platform.boxes, u"Please select a file.");
        return RunOutcome::kNotRun;
    }
    if (!platform.files.IsNormalFile(script_path)) {
        Tell(platform.boxes, u"That file does not exist.");
        return RunOutcome::kNotRun;
    }
    // From here the window takes no input; told_before_running lets queued messages through and
    // restores the window and pointer before its box on the paths that end before any statement
    // runs.
    platform.pointer.SetHourglass();
    platform.main_window.SetEnabled(false);
    const auto told_before_running = [&platform](TextView text) {
        platform.events.LetPendingEventsThrough();
        platform.main_window.SetEnabled(true);
        platform.pointer.SetDefault();
        Tell(platform.boxes, text);
    };
    SurveyedScript script;
    std::optional<SqlcmdSurvey> sqlcmd;
    // A failed read in either survey, or a sqlcmd script that is refused, ends the command here
    // with nothing run.
    try {
        script = SurveyScriptFile(script_path, platform.files);
        if (script.sqlcmd_mode) {
            sqlcmd = SurveySqlcmdScript(script, script_path, platform.files, variables);
        }
    } catch (const Failure& failure) {
        told_before_running(UnreadableScriptText(script_path, failure));
        return RunOutcome::kNotRun;
    } catch (const SqlcmdRefusal& refusal) {
        told_before_running(refusal.text);
        return RunOutcome::kNotRun;
    }
    ScriptFileText text(*script.file, script.encoding, [&files = platform.files](std::string_view bytes) {
        return files.DecodeAnsi(bytes);
    });
    std::optional<SqlcmdText> sqlcmd_text;
    if (sqlcmd) {
        sqlcmd_text.emplace(*script.file, script.encoding, script_path, platform.files, variables,
                            std::move(sqlcmd->included));
    }
    // In sqlcmd mode the cutter reads the substituted text with the GO lines of its own survey;
    // otherwise it reads the file's text with the file's GO lines.
    StatementCutter cutter = sqlcmd_text ? StatementCutter(*sqlcmd_text, std::move(sqlcmd->go_lines))
                                         : StatementCutter(text, std::move(script.go_lines));
    FailureLog log(platform.files, LogPathFor(script_path));
    // Progress is measured against the sqlcmd survey's byte count in sqlcmd mode and against the
    // file's size otherwise, matching the text whose BytesBefore the watch uses.
    RunProgressController progress(platform.progress_thread, platform.progress_window, platform.events,
                                   platform.clock, FileNameOf(script_path),
                                   sqlcmd ? sqlcmd->bytes : script.bytes);
    // The watch is built over the same text the cutter reads, so the positions it is handed
    // convert through that text.
    std::optional<RunWatch> watch;
    if (sqlcmd_text) {
        watch.emplace(progress, *sqlcmd_text, log);
    } else {
        watch.emplace(progress, text, log);
    }
    // ExecuteStatements drives the cutter and reports through the watch; its report holds
    // everything the box and the outcome need.
    const ErrorReport report = ExecuteStatements(cutter, company_object, *watch);
    // The script is closed to writers from its first read to its last piece, and no longer.
    sqlcmd_text.reset();
    script.file.reset();
    // What came meanwhile goes through before the main window takes input again, and the window
    // takes it before the progress window goes, so that the focus returns to it.
    platform.events.LetPendingEventsThrough();
    platform.main_window.SetEnabled(true);
    progress.Close();
    platform.pointer.SetDefault();
    // Outcome finishes the log here, after the progress window has gone, so a log that cannot be
    // written is told in this same box.
    Tell(platform.boxes, Outcome(report, script_path, log));
    return OutcomeOf(report);
}

}  // namespace rss
