/*
 * Gathers, for one main window, the widget pointers, the platform services behind them and the
 * adapters through which the window's logic sees those widgets. The widget pointers start null and
 * are filled in when buildControls creates each widget with the window as its parent. The services
 * are built with the window as their owner. The adapters are owned here through unique_ptr and are
 * destroyed with this struct.
 */
#pragma once
// The main window's controls: its widgets, the services behind them and the
// adapters the logic sees them through. Shared by the window's layout and
// its wiring; nothing else includes it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <memory>

#include "app/tmain_qt.h"
#include "app/windows_qt.h"
#include "pictures/imageloader_qt.h"
#include "platform/clicklabel_qt.h"
#include "platform/controls_qt.h"
#include "platform/desktop_qt.h"
#include "platform/fieldhelp_qt.h"
#include "platform/messageboxes_qt.h"
#include "platform/picturebox_qt.h"
#include "platform/picturedialog_qt.h"
#include "platform/progress_qt.h"
#include "platform/savedialog_qt.h"
#include "platform/textgate_qt.h"
#include "printing/printer_qt.h"

namespace bw {

struct Tmain::Controls {
    // windows is given boxes, and this works only because boxes is declared first, so it is
    // already constructed. Moving the member declarations can change that order.
    explicit Controls(Tmain* w)
        : boxes(w), openpic(w), windows(w, boxes), desktop(w), savefile(w), progress(w)
    {
    }

    QLabel* Image2 = nullptr;
    QLabel* rlabel = nullptr;
    QLineEdit *nameedit = nullptr, *styleedit = nullptr;
    QLineEdit *bdayedit = nullptr, *rdayedit = nullptr, *pdayedit = nullptr, *sdayedit = nullptr;
    QLineEdit *buyedit = nullptr, *valedit = nullptr, *selledit = nullptr;
    QComboBox *mfglist = nullptr, *genlist = nullptr, *condlist1 = nullptr, *condlist2 = nullptr,
              *condlist3 = nullptr;
    // The notes box, in the window's own memo type. pmemo below is a plain text edit that starts
    // hidden.
    MemoWidget* memo = nullptr;
    QPlainTextEdit* pmemo = nullptr;
    QScrollBar *recordslide = nullptr, *hscroll = nullptr, *vscroll = nullptr;
    PictureBox* scroll1 = nullptr;
    ClickLabel *Label19 = nullptr, *beanimg = nullptr;
    ClickLabel *treasurebutton = nullptr, *Image9 = nullptr, *addbutton = nullptr, *deletebutton = nullptr,
               *savebutt = nullptr, *searchbutton = nullptr, *printbutton = nullptr, *helpbutton = nullptr;
    // The print menu; it is created empty.
    QMenu* printpop = nullptr;
    ClickLabel* collectionbutton = nullptr;

    // The member order here is the construction order the initialiser list above relies on.
    QtMessageBoxes boxes;
    QtImageLoader loader;
    QtPictureDialog openpic;
    QtSecondaryWindows windows;
    QtPrinter printer;
    QtDesktop desktop;
    QtSaveDialog savefile;
    QtProgressReporter progress;
    QtFieldHelp fieldhelp;

    std::unique_ptr<QtEdit> nameAdapter, styleAdapter, buyAdapter, valAdapter, sellAdapter;
    std::unique_ptr<QtDateEdit> bdayAdapter, rdayAdapter, pdayAdapter, sdayAdapter;
    std::unique_ptr<QtComboBox> mfgAdapter, genAdapter, cond1Adapter, cond2Adapter, cond3Adapter;
    std::unique_ptr<QtMemo> memoAdapter;
    std::unique_ptr<QtScrollBar> slideAdapter;
    // Held as the interface, not a concrete Qt type like the other adapters.
    std::unique_ptr<ILabel> rlabelAdapter;
    std::unique_ptr<QtPicture> pictureAdapter;
    std::unique_ptr<QtScrollBox> scrollAdapter;
    std::unique_ptr<QtVisible> hscrollAdapter, vscrollAdapter;
};

} // namespace bw
