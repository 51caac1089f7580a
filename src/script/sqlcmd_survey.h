#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "automation/text.h"
#include "platform/file_system.h"
#include "script/go_lines.h"
#include "script/read_script_file.h"
#include "script/script_variables.h"
#include "script/sqlcmd_text.h"

namespace rss {

// What the run of a script in sqlcmd mode must know before its first piece, learnt from its text as
// sqlcmd hands it on (SqlcmdText).
struct SqlcmdSurvey {
    ScriptGoLines go_lines;
    std::vector<IncludedScript> included;
    // The script's bytes and those of every file it includes, as often as it includes them.
    std::uint64_t bytes = 0;
};

// Reads a surveyed script in sqlcmd mode once more, with the files it includes (and, when it may join
// pieces, once again for the pieces it joins), and leaves it at its front again. Raises SqlcmdRefusal where
// the script asks what this program does not do, and Failure when the script cannot be read.
SqlcmdSurvey SurveySqlcmdScript(SurveyedScript& script,
                                const Text& script_path,
                                FileSystem& files,
                                const ScriptVariables& variables,
                                std::size_t buffer_bytes = kScriptReadBuffer);

}  // namespace rss
