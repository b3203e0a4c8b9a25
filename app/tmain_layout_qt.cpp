// The main window's layout: every control in its place on the ruled sheet,
// with its look, hint and tab order. The events are wired in tmain_qt.cpp.
#include <QPalette>
#include <QString>
#include <iterator>
#include <limits>

#include "app/tmain_controls_qt.h"
#include "app/tmain_qt.h"
#include "collection/collectionicon_qt.h"
#include "platform/artwork_qt.h"
#include "platform/fonts_qt.h"
#include "platform/style_qt.h"

namespace bw {

namespace {

// Base is the role text-entry widgets paint their background with, so this tints only the typing
// area. The palette is copied, changed and set back.
void withBase(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

} // namespace

void Tmain::buildControls()
{
    Controls& c = *c_;
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Bindlewick"));
    setWindowIcon(roosterIcon());
    // The flags leave out a maximise button; with the fixed size below, the window cannot be
    // resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    move(89, 63);
    setFixedSize(607, 454);
    useOwnLook(this);
    // The silver Window colour shows only because autofill paints the background below.
    QPalette silver = palette();
    silver.setColor(QPalette::Window, silverColour());
    setPalette(silver);
    setAutoFillBackground(true);

    const QColor info = infoColour();

    // The sheet first: later siblings are drawn over it.
    c.Image2 = new QLabel(this);
    c.Image2->setObjectName(QStringLiteral("Image2"));
    // Exactly the window's fixed 607 by 454, so the sheet covers the whole window.
    c.Image2->setGeometry(0, 0, 607, 454);
    c.Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Image2->setPixmap(notepadSheet());

    // Each label takes the bold form font and is sized to its caption. It is returned so a caller
    // can restyle it.
    auto label = [&](const char* name, int x, int y, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(formFont(true));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    label("Label1", 318, 16, "Name:");
    label("Label2", 318, 58, "Birthday:");
    label("Label3", 410, 58, "Retire Date:");
    label("Label4", 506, 58, "Style Number:");
    label("Label12", 318, 104, "Manufacturer:");
    label("Label15", 468, 104, "Generation:");
    label("Label11", 318, 150, "Description / Notes:");
    QLabel* financial = label("Label17", 62, 258, "Financial data:");
    // adjustSize ran with the form font, so the larger serif font needs the fixed size set again
    // here.
    financial->setFont(serifFont(32));
    financial->setFixedSize(204, 36);
    QLabel* condition = label("Label16", 374, 258, "Condition:");
    condition->setFont(serifFont(32));
    condition->setFixedSize(141, 36);
    label("Label8", 28, 304, "Purchase:");
    label("Label13", 176, 304, "Date:");
    label("Label9", 6, 328, "Market Value:");
    label("Label10", 22, 350, "Sell Price:");
    label("Label14", 176, 352, "Date:");
    label("Label5", 360, 306, "General:");
    label("Label6", 348, 328, "Hang Tag:");
    label("Label7", 350, 352, "Tush Tag:");
    // The caption is only a first text; a fixed, centred box keeps changing captions such as "No
    // Records." in the same place.
    c.rlabel = label("rlabel", 82, 418, "Record n of N");
    c.rlabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.rlabel->setFixedSize(103, 13);
    label("Label23", 216, 418, "Add");
    label("Label21", 250, 418, "Delete");
    label("Label25", 316, 418, "Save");
    label("Label22", 448, 418, "Search");
    label("Label18", 502, 418, "Print");
    label("Label20", 540, 418, "HELP!");

    // With no hint, the tooltip stays empty so installShortcuts fills it with the command name and
    // key.
    auto button = [&](const char* name, int x, int y, ButtonIcon icon, const char* hint) {
        auto* b = new ClickLabel(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setPixmap(buttonIcon(icon));
        b->setGeometry(x, y, 32, 32);
        if (hint)
            b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    c.treasurebutton =
        button("treasurebutton", 22, 260, ButtonIcon::TreasureChest, "Click to Show Financial Summaries");
    c.Image9 = button("Image9", 518, 262, ButtonIcon::Silhouette, "Amazing Info!");
    c.addbutton = button("addbutton", 212, 386, ButtonIcon::Folder, nullptr);
    c.deletebutton = button("deletebutton", 252, 386, ButtonIcon::Bomb, nullptr);
    c.savebutt = button("savebutt", 314, 386, ButtonIcon::ComputerWithFloppy, nullptr);
    c.searchbutton = button("searchbutton", 452, 384, ButtonIcon::CrystalBall, nullptr);
    c.printbutton = button("printbutton", 498, 384, ButtonIcon::ComputerWithPrinter, nullptr);
    c.helpbutton = button("helpbutton", 540, 384, ButtonIcon::QuestionMark, nullptr);

    // The Collection window's button stands in the free paper between Save
    // and Search; nothing else moves.
    c.collectionbutton = new ClickLabel(this);
    // Built by hand because its icon comes from the collection code, not from the ButtonIcon set.
    c.collectionbutton->setObjectName("collectionbutton");
    c.collectionbutton->setPixmap(collectionButtonIcon());
    c.collectionbutton->setGeometry(394, 384, 32, 32);
    c.collectionbutton->setToolTip("Collection");
    c.collectionbutton->setAccessibleName("Collection");
    label("collectionlabel", 381, 418, "Collection");

    // Lifts QLineEdit's default length limit for the name and style boxes.
    constexpr int unlimited = std::numeric_limits<int>::max();
    auto plainEdit = [&](const char* name, int x, int y, int w, int h) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, h);
        e->setFrame(false);
        withBase(e, info);
        return e;
    };
    auto edit = [&](const char* name, int x, int y, int w, int h) {
        QLineEdit* e = plainEdit(name, x, y, w, h);
        // Only these boxes refuse field characters; date boxes are built from plainEdit and skip
        // the check.
        refuseFieldChars(e);
        return e;
    };
    // The date mask takes digits only.
    auto dateEdit = [&](const char* name, int x, int y) {
        QLineEdit* e = plainEdit(name, x, y, 70, 19);
        e->setToolTip(QStringLiteral("Enter Date as xx/xx/yyyy"));
        return e;
    };
    auto moneyEdit = [&](const char* name, int y, const char* designText) {
        QLineEdit* e = edit(name, 92, y, 53, 19);
        // Seven characters; for example, "9999.99" just fits.
        e->setMaxLength(7);
        e->setText(QString::fromLatin1(designText));
        return e;
    };
    auto pickList = [&](const char* name, int x, int y, int w, bool flat) {
        auto* l = new QComboBox(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 21);
        l->setEditable(true);
        // Only the manufacturer and generation lists lose their frame; the condition lists keep
        // it.
        l->setFrame(!flat);
        l->setFont(listFont());
        withBase(l, info);
        l->setToolTip(QStringLiteral("Type in a new name and hit RETURN to add it to the list"));
        return l;
    };

    c.nameedit = edit("nameedit", 316, 32, 275, 19);
    c.nameedit->setMaxLength(unlimited);
    c.nameedit->setToolTip(QStringLiteral("Type in a name to ADD or FIND a record."));
    c.bdayedit = dateEdit("bdayedit", 316, 76);
    c.rdayedit = dateEdit("rdayedit", 410, 76);
    c.styleedit = edit("styleedit", 506, 76, 85, 19);
    c.styleedit->setMaxLength(unlimited);
    c.mfglist = pickList("mfglist", 316, 122, 147, true);
    c.genlist = pickList("genlist", 466, 122, 127, true);

    c.memo = new MemoWidget(this);
    c.memo->setObjectName(QStringLiteral("memo"));
    c.memo->setGeometry(316, 166, 275, 87);
    c.memo->setFrameShape(QFrame::NoFrame);
    c.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves to the next box instead of typing a tab into the notes.
    c.memo->setTabChangesFocus(true);

    c.condlist1 = pickList("condlist1", 416, 300, 120, false);
    c.condlist2 = pickList("condlist2", 416, 324, 120, false);
    c.condlist3 = pickList("condlist3", 416, 348, 120, false);
    c.buyedit = moneyEdit("buyedit", 300, "buyedit");
    c.pdayedit = dateEdit("pdayedit", 212, 300);
    c.valedit = moneyEdit("valedit", 324, "Edit1");
    c.selledit = moneyEdit("selledit", 348, "Edit1");
    c.sdayedit = dateEdit("sdayedit", 212, 348);

    c.recordslide = new ScrollBarWidget(Qt::Horizontal, this);
    c.recordslide->setObjectName(QStringLiteral("recordslide"));
    c.recordslide->setGeometry(72, 398, 125, 17);
    // StrongFocus lets the slider take focus by Tab or click, which is where Ctrl+Home and
    // Ctrl+End page records.
    c.recordslide->setFocusPolicy(Qt::StrongFocus);

    c.scroll1 = new PictureBox(this);
    c.scroll1->setObjectName(QStringLiteral("scroll1"));
    c.scroll1->setGeometry(22, 30, 269, 221);
    c.scroll1->setToolTip(QStringLiteral("Doubleclick to load up a picture"));
    c.scroll1->setFocusPolicy(Qt::NoFocus);
    // The contents keep their own size instead of being stretched to the viewport.
    c.scroll1->setWidgetResizable(false);
    QPalette boxPal = c.scroll1->viewport()->palette();
    boxPal.setColor(QPalette::Window, info);
    // The viewport is coloured separately because it, not the scroll area, paints behind the
    // contents.
    c.scroll1->viewport()->setPalette(boxPal);
    c.scroll1->viewport()->setAutoFillBackground(true);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scroll1contents"));
    c.Label19 = new ClickLabel(QStringLiteral("No Picture! Waaahhh!"), contents);
    c.Label19->setObjectName(QStringLiteral("Label19"));
    c.Label19->setFont(serifFont(24));
    c.Label19->setGeometry(9, 96, 226, 28);
    c.Label19->setToolTip(QStringLiteral("Doubleclick to load up a picture"));
    c.beanimg = new ClickLabel(contents);
    c.beanimg->setObjectName(QStringLiteral("beanimg"));
    c.beanimg->setGeometry(0, -2, 95, 81);
    c.beanimg->setToolTip(QStringLiteral("Right click to see me close up..."));
    c.scroll1->setWidget(contents);
    fitScrollContents(c.scroll1);

    c.hscroll = new ScrollBarWidget(Qt::Horizontal, this);
    c.hscroll->setObjectName(QStringLiteral("hscroll"));
    c.hscroll->setGeometry(22, 234, 249, 17);
    c.hscroll->setFocusPolicy(Qt::StrongFocus);
    // Both scroll bars start hidden, outside the picture box.
    c.hscroll->hide();
    c.vscroll = new ScrollBarWidget(Qt::Vertical, this);
    c.vscroll->setObjectName(QStringLiteral("vscroll"));
    c.vscroll->setGeometry(272, 32, 19, 201);
    c.vscroll->setFocusPolicy(Qt::StrongFocus);
    c.vscroll->hide();

    // Starts with the text "pmemo", does not wrap lines and is hidden; it spans nearly the
    // window's width.
    c.pmemo = new QPlainTextEdit(QStringLiteral("pmemo"), this);
    c.pmemo->setObjectName(QStringLiteral("pmemo"));
    c.pmemo->setGeometry(14, 212, 563, 77);
    c.pmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.pmemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.pmemo->setTabChangesFocus(true);
    c.pmemo->hide();

    QWidget* order[] = {c.nameedit,    c.bdayedit, c.rdayedit,  c.styleedit, c.mfglist,
                        c.genlist,     c.memo,     c.condlist1, c.condlist2, c.condlist3,
                        c.buyedit,     c.pdayedit, c.valedit,   c.selledit,  c.sdayedit,
                        c.recordslide, c.hscroll,  c.vscroll,   c.scroll1,   c.pmemo};
    // Chains each widget to the next: 20 widgets give 19 calls, ending with pmemo.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The name box has the focus at start, since a name adds or finds a record.
    c.nameedit->setFocus(Qt::OtherFocusReason);

    // Parented to the window, which deletes it; nothing is added to it here.
    c.printpop = new QMenu(this);
    c.printpop->setObjectName(QStringLiteral("printpop"));
}

} // namespace bw
