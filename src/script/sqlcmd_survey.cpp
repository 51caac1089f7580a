/*
 * Surveys a script in sqlcmd mode in up to two passes. A survey-mode SqlcmdText yields the GO
 * lines and the files included. Only when MayJoinPieces allows does a run-mode SqlcmdText, bound
 * to that list, let FindJoinedPieces mark joined pieces. The script file is rewound after each
 * pass.
 */
#include "script/sqlcmd_survey.h"

#include "script/joined_pieces.h"

namespace rss {

SqlcmdSurvey SurveySqlcmdScript(SurveyedScript& script,
                                const Text& script_path,
                                FileSystem& files,
                                const ScriptVariables& variables,
                                std::size_t buffer_bytes) {
    SqlcmdSurvey survey;
    {
        SqlcmdText text(*script.file, script.encoding, script_path, files, variables, buffer_bytes);
        survey.go_lines = FindGoLines(text);
        survey.included = text.included();
    }
    survey.bytes = script.bytes;
    for (const IncludedScript& included : survey.included) {
        survey.bytes += included.bytes;
    }
    script.file->Rewind();
    if (MayJoinPieces(survey.go_lines)) {
        SqlcmdText text(*script.file, script.encoding, script_path, files, variables, survey.included,
                        buffer_bytes);
        FindJoinedPieces(text, survey.go_lines);
        script.file->Rewind();
    }
    return survey;
}

}  // namespace rss
