#pragma once

class QStatusBar;

// The main window's status-bar panels about the hotel database: which one the desk uses
// ("lblHotelDatabase": the file, or the server's connection setting) and, while its server
// cannot be reached, a warning that the desk is trying again ("lblServerState").
namespace ServerPanels {

void addTo(QStatusBar* bar);

} // namespace ServerPanels
