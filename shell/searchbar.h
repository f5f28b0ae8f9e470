#pragma once

#include "ui/keptsearchtext.h"
#include "ui/screen.h"

#include <QString>
#include <optional>

class GridModel;
class QLabel;
class QLineEdit;

// The main window's one search bar (FrmSR in the toolbar): the mode picture
// ImageSR, the search box TextSR and the toggle ImgChkSR. On the document
// screens and the special-price list the box takes barcodes (scan mode, the
// toggle's Tag "1") or filters the lines (search mode, "0").

namespace SearchBarPicture {
constexpr int Search = 128;            // lists, and search mode without scanning
constexpr int Scan = 129;              // scan mode with scanning on
constexpr int SearchWhileScanning = 47; // search mode with scanning on
constexpr int ScanOff = 45;            // scan mode left on after scanning was switched off
constexpr int ScanToggle = 171;        // the toggle in scan mode
} // namespace SearchBarPicture

// Twips.
namespace SearchBarGeometry {
constexpr int Left = 60;
constexpr int Top = 75;
constexpr int ListWidth = 3330;           // lists, code tables, histories, rankings
constexpr int ScanningWidth = 3870;       // documents with scanning on: room for the toggle
constexpr int DocumentWidth = 3420;       // documents without scanning
} // namespace SearchBarGeometry

// The mode picture of ImageSR for a screen's use of the bar; any mode other
// than 0 counts as scan mode.
int SearchModePicture(SearchBarUse use, bool barcodeScanning, int mode);

// What Init_FrmSR does on a screen, worked out without a window.
struct SearchBarSetup {
    bool stop = false;                 // nothing is placed or shown
    std::optional<int> left;           // twips; the code tables follow their entry grid
    std::optional<int> top;
    std::optional<int> width;
    bool plainPicture = false;         // ImageSR shows the search picture
    std::optional<QString> mode;       // the toggle's Tag switched to this
    bool applyMode = false;            // run ImgChkSR_Click
    std::optional<bool> toggleShown;   // ImgChkSR
    bool show = false;                 // FrmSR shown here (otherwise by its opener or not at all)
    bool toolbarColour = false;        // the first build's back colour
};
// firstBuild: the main window not yet visible. entryGridLeft: for a bar
// beside an entry grid, the grid's left in twips of the toolbar; none while
// no type is chosen.
SearchBarSetup PlanSearchBar(SearchBarUse use, bool firstBuild, bool barcodeScanning, const QString &mode,
                             std::optional<int> entryGridLeft);


// ---- on the main window ----

void Init_FrmSR();
// Shows FrmSR (Show_ScreenFrames and the screens that place it).
void ShowSearchBar();
void ImgChkSR_MouseDown();
void ImgChkSR_MouseUp();
void ImgChkSR_Click();
void ImageSR_MouseDown();
void ImageSR_MouseUp();
// Empties the box without running a filter, then selects and focuses it.
void ResetSearchBox();
// Selects the box's whole text and focuses it (nothing while the bar is hidden).
void SelectSearchText();

QLineEdit *TextSR();
QLabel *ImageSR();
QLabel *ImgChkSR();
// The toggle's Tag: "1" scan mode, "0" search mode.
QString SearchModeTag();
// The picture index ImageSR shows now.
int ImageSRPicture();
