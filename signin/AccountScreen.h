#pragma once

class QDialog;

namespace AccountScreen {

// What the user-account screens share as they load: no minimise or maximise button (and no
// close box where `closeBox` is false), a fixed size, placed at Top 3000, Left 3000, text
// boxes of any length, and the store opened afresh.
void load(QDialog* screen, bool closeBox);

} // namespace AccountScreen
