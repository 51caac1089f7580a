/*
 * Turns message boxes into console lines for quiet runs, flattening line breaks so that each box
 * prints as one line.
 */
#include "app/console_boxes.h"

namespace rss {

Answer ConsoleBoxes::Show(TextView text, TextView, Buttons buttons, Icon) {
    console_.WriteLine(OnOneLine(text));
    // No is the answer to a question, so the program never takes the changing choice unattended.
    return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kOk;
}

Text OnOneLine(TextView text) {
    Text line;
    bool in_break = false;
    for (const char16_t c : text) {
        if (c == u'\r' || c == u'\n') {
            in_break = true;
            continue;
        }
        // A break run adds one blank only between text, so "\r\n\r\nA\r\n\r\nB\r\n" gives "A B".
        if (in_break && !line.empty()) {
            line += u' ';
        }
        in_break = false;
        line += c;
    }
    return line;
}

}  // namespace rss
