#pragma once

#include "automation/text.h"
#include "script/go_lines.h"
#include "script/script_text_source.h"

namespace rss {

// Whether the script may join pieces, so that FindJoinedPieces must read it: it has GO lines, or a
// "@" in code that may declare a variable.
bool MayJoinPieces(const ScriptGoLines& go_lines);

// Reads the whole text once more, cutting it as the run will, and learns which pieces a run must send
// as one (`go_lines.joined`). In a script that is T-SQL (it has GO lines or declares a variable), a
// piece is joined with every piece between it and
// - an earlier piece of its batch that declares a variable it uses and does not declare itself;
// - the piece of its batch that holds the label of its GOTO, or a GOTO to its label;
// - the end of its batch, when it holds a RETURN or a THROW outside a TRY block.
// A routine's piece declares, uses and ends nothing: its body is its own.
void FindJoinedPieces(ScriptTextSource& source, ScriptGoLines& go_lines);

// The GO lines and joined pieces of a whole text.
ScriptGoLines SurveyText(TextView text);

}  // namespace rss
