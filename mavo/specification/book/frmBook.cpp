#include "mavo/specification/book/frmBook.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"
#include "platform/excel/render/PagePainter.h"
#include "platform/excel/render/PdfPrinter.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"

#include <QFileInfo>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPageGap = 12; // pixels between pages and round them
const QColor kDeskColour(128, 128, 128);
const int kZooms[] = {50, 75, 100, 125, 150, 200};
const QString kBookLineBreak = QStringLiteral("\r\n");

using enum forms::ControlKind;
constexpr forms::ControlSpec BookControls[] = {
    {Label, "lblBook", -1, "", 120, 105, 600, 255, "Книга:", "", "", {}, forms::NoWrap},
    {ComboList, "cboBook", -1, "", 780, 60, 4200, 315, "", "", "", {}, 0},
    {Label, "lblZoom", -1, "", 5160, 105, 960, 255, "Масштаб:", "", "", {}, forms::NoWrap},
    {ComboList, "cboZoom", -1, "", 6180, 60, 1080, 315, "", "", "", {}, 0},
    {Label, "lblState", -1, "", 7440, 105, 6000, 255, "", "", "", {}, forms::NoWrap},
};

constexpr forms::MenuSpec BookMenus[] = {
    {"mnuFile", "&Файл", "", ""},
    {"mnuFileSave", "&Сохранить", "mnuFile", "Ctrl+S"},
    {"mnuFileSaveAs", "Сохранить &как...", "mnuFile", ""},
    {"mnuFileSep1", "-", "mnuFile", ""},
    {"mnuFilePrint", "&Печать", "mnuFile", "Ctrl+P"},
    {"mnuFileExport", "&Экспорт в PDF...", "mnuFile", ""},
    {"mnuFileSep2", "-", "mnuFile", ""},
    {"mnuFileClose", "&Закрыть", "mnuFile", ""},
};

QString BookFailure()
{
    return basic::CurrentError().Description;
}

// The spreadsheet host shows workbooks here whenever this window is part of
// the program: the hand-in runs as the program loads, before any workbook
// is written.
[[maybe_unused]] const bool kBookWindowHandedIn = [] {
    ExcelHost::SetWorkbookWindow({[]() -> QWidget* { return frmBook::Shown(); },
                                  [](const excel::Application& app, const excel::Worksheet& sheet) {
                                      frmBook::Present(app, sheet);
                                  }});
    return true;
}();

} // namespace

// The pages one under another on a grey desk, as a print preview shows them.
class BookPages : public QWidget {
public:
    using QWidget::QWidget;
    void Pages(std::vector<QImage> pages)
    {
        m_pages = std::move(pages);
        int width = 0, height = kPageGap;
        for (const QImage& page : m_pages) {
            width = std::max(width, page.width());
            height += page.height() + kPageGap;
        }
        setFixedSize(width + 2 * kPageGap, height);
        update();
    }
    const std::vector<QImage>& Images() const { return m_pages; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kDeskColour);
        int y = kPageGap;
        for (const QImage& page : m_pages) {
            painter.drawImage(QPoint((width() - page.width()) / 2, y), page);
            y += page.height() + kPageGap;
        }
    }

private:
    std::vector<QImage> m_pages;
};

std::span<const forms::MenuSpec> frmBook::Menus() { return BookMenus; }

frmBook::frmBook() : forms::Form(QStringLiteral("frmBook"))
{
    Caption(gsProductTitle);
    ClientSize(13500, 9000); // twips
    forms::BuildMenus(*this, Menus());
    const forms::BuiltControls built = forms::BuildControls(*this, BookControls);
    cboBook = built.Get<forms::ComboBox>("cboBook");
    cboZoom = built.Get<forms::ComboBox>("cboZoom");
    lblState = built.Get<forms::Label>("lblState");
    tsSheets = new forms::TabStrip(Client(), QStringLiteral("tsSheets"));
    tsSheets->setShape(QTabBar::RoundedSouth);
    m_scroll = new QScrollArea(Client());
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pages = new BookPages;
    m_scroll->setWidget(m_pages);

    for (int zoom : kZooms)
        cboZoom->AddItem(QString::number(zoom) + QLatin1Char('%'));

    auto hook = [this](const char* name, std::function<void()> click) {
        findChild<forms::Menu*>(QString::fromLatin1(name))->Click = std::move(click);
    };
    hook("mnuFileSave", [this] { mnuFileSave_Click(); });
    hook("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    hook("mnuFilePrint", [this] { mnuFilePrint_Click(); });
    hook("mnuFileExport", [this] { mnuFileExport_Click(); });
    hook("mnuFileClose", [this] { Unload(forms::vbFormControlMenu); });
    cboBook->Click = [this] {
        if (m_filling || m_app.IsNothing() || cboBook->ListIndex() < 0)
            return;
        try {
            ShowBook(m_app.Workbooks()(cboBook->ListIndex() + 1));
        } catch (const basic::BasicError&) {
            // A workbook closed meanwhile: the list is filled again.
            FillBooks();
        }
    };
    cboZoom->Click = [this] {
        if (!m_filling && cboZoom->ListIndex() >= 0)
            ZoomPercent(kZooms[cboZoom->ListIndex()]);
    };
    tsSheets->Click = [this] {
        if (m_filling || m_book.IsNothing() || tsSheets->SelectedItem() < 1)
            return;
        try {
            m_sheet = m_book.Worksheets()(tsSheets->SelectedItem());
            // The sheet the person picks is the application's active one,
            // which the title block editor works on.
            m_sheet.Activate();
        } catch (const basic::BasicError&) {
            m_sheet = excel::Worksheet();
        }
        Redraw();
    };
}

frmBook* frmBook::Shown()
{
    for (forms::Form* form : forms::Form::Forms())
        if (auto* book = qobject_cast<frmBook*>(form))
            return book;
    return nullptr;
}

void frmBook::Present(const excel::Application& app, const excel::Worksheet& sheet)
{
    frmBook& window = Default();
    window.m_app = app;
    try {
        const excel::Workbook book = sheet.IsNothing() ? app.ActiveWorkbook() : sheet.Parent();
        window.ShowBook(book, sheet.IsNothing() ? app.ActiveSheet() : sheet);
    } catch (const basic::BasicError&) {
        window.ShowBook(excel::Workbook());
    }
    window.Show();
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.raise();
    window.ApplicationWindowSet();
}

void frmBook::Refresh(const excel::Application& app)
{
    frmBook* window = Shown();
    if (!window || app.IsNothing() || !(window->m_app == app))
        return;
    try {
        window->ShowBook(app.ActiveWorkbook(), app.ActiveSheet());
    } catch (const basic::BasicError&) {
        window->ShowBook(excel::Workbook());
    }
}

void frmBook::Form_Load()
{
    m_filling = true;
    cboZoom->ListIndex(2); // 100 %
    m_filling = false;
}

void frmBook::Form_Resize()
{
    Arrange();
    ApplicationWindowSet();
}

void frmBook::moveEvent(QMoveEvent* event)
{
    forms::Form::moveEvent(event);
    ApplicationWindowSet();
}

void frmBook::ApplicationWindowSet()
{
    if (m_app.IsNothing())
        return;
    const QRect frame = frameGeometry();
    const double points = 72.0 / logicalDpiX();
    try {
        m_app.setLeft(frame.x() * points);
        m_app.setTop(frame.y() * points);
        m_app.setWidth(frame.width() * points);
        m_app.setHeight(frame.height() * points);
    } catch (const basic::BasicError&) {
        // The application has quit meanwhile.
    }
}

void frmBook::Arrange()
{
    const int top = forms::TwipsToPixelsY(435);
    const int tabs = tsSheets->sizeHint().height();
    const QSize client = Client()->size();
    m_scroll->setGeometry(0, top, client.width(), std::max(0, client.height() - top - tabs));
    tsSheets->setGeometry(0, client.height() - tabs, client.width(), tabs);
}

void frmBook::ShowBook(const excel::Workbook& book, const excel::Worksheet& sheet)
{
    m_book = book;
    m_sheet = sheet;
    if (m_sheet.IsNothing() && !m_book.IsNothing()) {
        try {
            m_sheet = m_book.Worksheets()(1);
        } catch (const basic::BasicError&) {
        }
    }
    FillBooks();
    FillSheets();
    CaptionOfBook();
    Redraw();
}

void frmBook::CaptionOfBook()
{
    QString name;
    try {
        if (!m_book.IsNothing())
            name = m_book.Name();
    } catch (const basic::BasicError&) {
    }
    Caption(name.isEmpty() ? gsProductTitle : name + QStringLiteral(" — ") + gsProductTitle);
}

void frmBook::FillBooks()
{
    m_filling = true;
    cboBook->Clear();
    try {
        if (!m_app.IsNothing()) {
            int i = 0;
            for (const excel::Workbook& book : m_app.Workbooks()) {
                cboBook->AddItem(book.Name());
                if (book == m_book)
                    cboBook->ListIndex(i);
                ++i;
            }
        }
    } catch (const basic::BasicError&) {
    }
    m_filling = false;
}

void frmBook::FillSheets()
{
    m_filling = true;
    while (tsSheets->count() > 0)
        tsSheets->removeTab(0);
    try {
        if (!m_book.IsNothing()) {
            for (const excel::Worksheet& ws : m_book.Worksheets()) {
                const int index = tsSheets->AddTab(ws.Name(), ws.Name());
                if (ws == m_sheet)
                    tsSheets->SelectedItem(index);
            }
        }
    } catch (const basic::BasicError&) {
    }
    m_filling = false;
}

void frmBook::ZoomPercent(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    m_filling = true;
    for (int i = 0; i < int(std::size(kZooms)); ++i)
        if (kZooms[i] == m_zoom)
            cboZoom->ListIndex(i);
    m_filling = false;
    Redraw();
}

const std::vector<QImage>& frmBook::PageImages() const
{
    return m_pages->Images();
}

void frmBook::Redraw()
{
    std::vector<QImage> images;
    if (!m_sheet.IsNothing()) {
        try {
            const excel::render::DrawList list = excel::render::BuildDrawList(m_sheet);
            const int dpi = kScreenDpi * m_zoom / 100;
            for (const excel::render::DrawPage& page : list.pages)
                images.push_back(excel::render::PagePicture(page, dpi));
            lblState->Caption(QStringLiteral("Страниц: ") + QString::number(images.size()));
        } catch (const basic::BasicError&) {
            lblState->Caption(BookFailure());
        }
    }
    m_pages->Pages(std::move(images));
}

bool frmBook::SaveWorkbook(const excel::Workbook& book, bool askName)
{
    if (book.IsNothing())
        return false;
    try {
        if (askName || book.Path().isEmpty()) {
            QString proposed = book.FullName();
            if (book.Path().isEmpty())
                proposed = QFileInfo(book.Application().DefaultFilePath() + QLatin1Char('/') + book.Name()).absoluteFilePath();
            if (!proposed.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
                proposed = QFileInfo(proposed).path() + QLatin1Char('/') + QFileInfo(proposed).completeBaseName()
                           + QStringLiteral(".xlsx");
            QString chosen = ExcelHost::FileSaveDialog(this, QStringLiteral("Сохранить как"), proposed,
                                                       QStringLiteral("Книга Excel (*.xlsx)"));
            if (chosen.isEmpty())
                return false;
            if (!chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
                chosen += QStringLiteral(".xlsx");
            book.SaveAs(chosen);
        } else {
            book.Save();
        }
    } catch (...) {
        desktop::MsgBox(QStringLiteral("Книга не сохранена") + kBookLineBreak + BookFailure(), desktop::vbExclamation);
        return false;
    }
    if (book == m_book) {
        FillBooks();
        CaptionOfBook();
    }
    lblState->Caption(QStringLiteral("Сохранено: ") + book.FullName());
    return true;
}

bool frmBook::mnuFileSave_Click()
{
    return SaveWorkbook(m_book, false);
}

bool frmBook::mnuFileSaveAs_Click()
{
    return SaveWorkbook(m_book, true);
}

bool frmBook::mnuFilePrint_Click()
{
    if (m_sheet.IsNothing())
        return false;
    try {
        m_sheet.PrintOut(1, QString::fromLatin1(excel::render::kPdfPrinterName));
    } catch (...) {
        desktop::MsgBox(QStringLiteral("Лист не напечатан") + kBookLineBreak + BookFailure(), desktop::vbExclamation);
        return false;
    }
    lblState->Caption(QStringLiteral("Напечатано: ") + excel::render::PrintFileName(m_sheet));
    return true;
}

bool frmBook::mnuFileExport_Click()
{
    if (m_sheet.IsNothing())
        return false;
    QString chosen;
    QString error;
    try {
        chosen = ExcelHost::FileSaveDialog(this, QStringLiteral("Экспорт в PDF"), excel::render::PrintFileName(m_sheet),
                                           QStringLiteral("PDF (*.pdf)"));
        if (chosen.isEmpty())
            return false;
        if (!chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            chosen += QStringLiteral(".pdf");
        error = excel::render::WritePdf(excel::render::BuildDrawList(m_sheet).pages, chosen, m_sheet.Name());
    } catch (...) {
        error = BookFailure();
    }
    if (!error.isEmpty()) {
        desktop::MsgBox(QStringLiteral("PDF не записан") + kBookLineBreak + error, desktop::vbExclamation);
        return false;
    }
    lblState->Caption(QStringLiteral("Записано: ") + chosen);
    return true;
}

void frmBook::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    if (m_app.IsNothing())
        return;
    std::vector<excel::Workbook> unsaved;
    try {
        for (const excel::Workbook& book : m_app.Workbooks())
            if (!book.Saved())
                unsaved.push_back(book);
    } catch (const basic::BasicError&) {
        return; // the application has gone
    }
    if (UnloadMode == forms::vbAppTaskManager) {
        // The session ends (logout, kill): nobody is there to answer a
        // question or name a file, and the end must not wait. A workbook
        // that has its file keeps its changes there; one never saved gets
        // no file by guess.
        for (const excel::Workbook& book : unsaved) {
            try {
                if (!book.Path().isEmpty())
                    book.Save();
            } catch (...) {
            }
        }
        return;
    }
    for (const excel::Workbook& book : unsaved) {
        const int answer = desktop::MsgBox(QStringLiteral("Сохранить изменения в книге «") + book.Name() + QStringLiteral("»?"),
                                           desktop::vbYesNoCancel | desktop::vbQuestion | desktop::vbDefaultButton1);
        if (answer == desktop::vbCancel || (answer == desktop::vbYes && !SaveWorkbook(book, false))) {
            Cancel = 1;
            return;
        }
    }
}

// The person closed the spreadsheet application: what was to be saved has
// been saved, the rest is let go without a second question.
void frmBook::Form_Unload(int& Cancel)
{
    (void)Cancel;
    if (m_app.IsNothing())
        return;
    try {
        m_app.setDisplayAlerts(false);
        m_app.Quit();
    } catch (const basic::BasicError&) {
    }
    m_app = excel::Application();
    m_book = excel::Workbook();
    m_sheet = excel::Worksheet();
}
