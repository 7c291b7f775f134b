#pragma once
// Input scripts: plain text, one event a line, stamped with the frame that sees it (docs/automation.md):
//
//   @120 key down Escape          key down|up|press NAME (press: down and up in the same frame)
//   @121 text hello               characters typed (the rest of the line)
//   @200 tap 640 360              a finger down and up at X Y (its own finger)
//   @300 touch begin 1 100 600    touch begin|move|end ID X Y
//   @400 mouse move 12 -3         pointer motion by DX DY (counts for "Mouse X"/"Mouse Y")
//   @400 mouse at 640 360         pointer placed at X Y (no motion counted)
//   @400 mouse button left down   mouse button left|right|middle down|up|press
//   @400 mouse wheel 1            wheel notches
//   @400 click 640 360            pointer placed at X Y, left button pressed
//   @500 focus lost               keys released, touches cancelled
//   # a comment (whole lines only); blank lines are skipped
//
// Frames count from 1 (the engine's frameCount). Positions are pixels of the drawable, origin top-left, y
// down, as the GUI and its draw list use them. Lines may come in any frame order; events of one frame keep
// their order. Recordings are written in the same format.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/event_input.h"

namespace tg {

// Parses `text`. False on the first bad line, with `error` = "LABEL:LINE: what is wrong".
bool ParseInputScript(std::string_view text, const std::string& label, std::vector<TimedInputEvent>& out,
                      std::string& error);

// Reads and parses the file at `path` (named as given in messages).
bool ReadInputScript(const std::string& path, std::vector<TimedInputEvent>& out, std::string& error);

// The script line for one event, "@FRAME ..." without a newline. Numbers round-trip exactly.
std::string FormatInputEvent(int frame, const InputEvent& e);

}  // namespace tg
