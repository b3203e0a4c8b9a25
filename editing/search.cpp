/*
 * Runs the search window and moves the record slider to the first record that matches its answer.
 * The previous text and kind are cleared first, so a cancelled or closed window leaves the kind
 * SearchNothing and nothing moves.
 */
#include "editing/search.h"

#include "platform/convert.h"

namespace bw {

namespace {

// A name search is a case-folded substring test on the name field, and an empty name text finds
// nothing. A style search needs the whole style field to match, so an empty style text finds the
// first record with an empty style.
int findRecord(const StringList& records, int kind, const std::string& text)
{
    const std::string wanted = upperAZ(text);
    if (kind == SearchByName && wanted.empty())
        return -1;
    for (int i = 0; i < records.count(); ++i) {
        if (kind == SearchByName) {
            if (upperAZ(splitField(records.at(i), FName)).find(wanted) != std::string::npos)
                return i;
        } else if (upperAZ(splitField(records.at(i), FStyle)) == wanted) {
            return i;
        }
    }
    return -1;
}

} // namespace

void searchbuttonClick(MainState& st)
{
    st.searchText.clear();
    st.searchKind = SearchNothing;
    st.sys.windows->showSearch(st.searchText, st.searchKind);
    st.ui.recordslide->setFocus();
    if (st.searchKind != SearchByName && st.searchKind != SearchByStyle)
        return;
    const int found = findRecord(st.RecordList, st.searchKind, st.searchText);
    if (found < 0) {
        st.sys.boxes->show(MsgKind::Information, "Sorry, " + st.searchText + " wasn't found.",
                           MsgButtons::Ok);
        return;
    }
    // An ordinary move: navigation stores the record left and shows this one.
    st.ui.recordslide->setPosition(found);
}

} // namespace bw
