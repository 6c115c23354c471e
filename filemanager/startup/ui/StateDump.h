#pragma once
// A test aid, off unless VANDOR_STATE_FILE names a file: then SIGUSR1 makes vn write a
// short text picture of both panels there (written beside it and renamed over, so a
// reader never sees half of it). End-to-end scripts ask for it and wait until it shows
// what they need instead of sleeping.
//
// One line each, "word value":
//   active P                 the panel the keyboard works on (1 or 2)
//   layer L                  the function-key bar's layer: 1 plain, 2 Shift, 3 Ctrl, 4 Alt
//   busy yes|no              a command or a file operation runs, or the window drops input
//                            under the busy pointer
//   keypreview yes|no        the key map sees the keys (no while the prompt has them)
//   menu N                   the drop-down shown (1..6 under the menu titles), 0 none
//   modal TITLE              the title of the open modal window, empty when none
//   focus CLASS              the class of the widget with the keyboard focus, empty when none
//   window TITLE             one line per window shown (the main window's is "Vandor")
//   settings PAGE            the page "Vandor settings" shows once it has settled (0..3), -1
//                            while closed or changing pages
//   trash Yes|No             the DeleteToTrash setting as the window holds it (ticked,
//                            not yet stored, on the settings dialog)
//   drag STATE               none; out (ours, over no panel); over P copy|move|none; key N;
//                            dropping (a drop's copy or move, with its questions, runs)
//   then for P = 1, 2:
//   panel P
//   path C:\...              the panel's folder
//   reading yes|no           the panel is being read again
//   cursor NAME              the cursor entry's name, empty when none
//   frame SLOT               the hover frame's slot, -1 when hidden
//   selected NAME            one line per selected entry
//   entry NAME               one line per entry, in display order
//   end
// Control characters in a name appear as '?'.

class Form1;
struct VnState;

namespace statedump {
// At the start of main: arms SIGUSR1 when VANDOR_STATE_FILE is set; a request that comes
// before Serve waits for it. Does nothing when the variable is unset.
void Arm();
// Answers the requests on the main window's thread from now on; called once the load
// sequence has run, so that every picture shows what it opened.
void Serve(VnState& st, Form1& form);
}
