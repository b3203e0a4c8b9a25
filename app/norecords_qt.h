#pragma once
// The No records state of the main window: with no record to keep them, the
// record's boxes, lists, notes and picture box take no input; only the name
// box does, and a hint in the notes box says how to start.
class QWidget;

namespace bw {

inline constexpr const char* NoRecordsHint =
    "No Beanies yet. Type a name in the Name box and press Enter, or click Add (Ctrl+N), to start.";

// Sets the window's boxes for a collection with records or without.
void holdRecordInput(QWidget* window, bool noRecords);

} // namespace bw
