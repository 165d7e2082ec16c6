#pragma once

// How the desk speaks while its database server is away (store::ServerWatch): the status bar
// says so all along, and failures of reading are told at most once per thing the clerk does
// (a key or a click), never again and again by lists and timers that read by themselves.
// While the server answers, every failure is told as before.
namespace ServerLoss {

// Whether a failure of the store may be shown now; when it may, the message about to be shown
// counts as the one of the clerk's present action.
bool mayTell();

// Every message box shown counts as the one of the present action (Messages::show calls it):
// an action that said done or failed is not followed by a box about what it read afterwards.
void shown();

} // namespace ServerLoss
