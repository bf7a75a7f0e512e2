#include "platform/forms/Form.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/Font.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace forms {
namespace {

QList<Form*>& AllForms()
{
    static QList<Form*> forms;
    return forms;
}

QPointer<Form>& LastActive()
{
    static QPointer<Form> form;
    return form;
}

} // namespace

desktop::WindowHooks WindowHooksOf(QWidget& window)
{
    QWidget* w = &window;
    desktop::WindowHooks hooks;
    hooks.title = [w] { return w->windowTitle(); };
    hooks.rect = [w] {
        const QRect r = w->frameGeometry();
        return desktop::WindowRect{r.left(), r.top(), r.width(), r.height()};
    };
    hooks.move = [w](const desktop::WindowRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); };
    hooks.topmost = [w](bool on) {
        // Changing a window flag hides a shown window: show it again.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            w->show();
    };
    hooks.show = [w] { w->show(); };
    hooks.activate = [w] {
        w->raise();
        w->activateWindow();
    };
    hooks.close = [w] { w->close(); };
    // Released, the window is redrawn whole at once, as the window system
    // does: an expose that came while it was locked (its first showing, on
    // a real display) painted nothing, and a later update alone leaves its
    // fields blank on the screen.
    hooks.lockUpdate = [w](bool on) {
        w->setUpdatesEnabled(!on);
        if (!on)
            w->repaint();
    };
    return hooks;
}

QWidget* ContainerOf(QWidget* parent)
{
    if (auto* form = qobject_cast<Form*>(parent))
        return form->Client();
    return parent;
}

bool CallByName(QObject* object, const char* member)
{
    if (!object)
        return false;
    const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(member) + "()");
    const int index = object->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    return object->metaObject()->method(index).invoke(object, Qt::DirectConnection);
}

Form::Form(const QString& name)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(DefaultFont());
    // Windows decide when the program ends (see Unload), not Qt's count of
    // visible windows: a window hidden for a moment must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    resize(320, 240);
    m_client->setGeometry(0, 0, width(), height());
    m_client->installEventFilter(this);
    AllForms().append(this);
}

Form::~Form()
{
    AllForms().removeAll(this);
    LeaveWindowTable();
    Release();
}

desktop::WindowHandle Form::hWnd()
{
    if (m_hWnd == 0)
        m_hWnd = desktop::AddWindow(windowTitle(), {}, WindowHooksOf(*this));
    return m_hWnd;
}

void Form::LeaveWindowTable()
{
    if (m_hWnd == 0)
        return;
    desktop::RemoveWindow(m_hWnd);
    m_hWnd = 0;
}

void Form::MousePointer(int pointer)
{
    m_mousePointer = pointer;
    ApplyMousePointer(*this, pointer);
}

double Form::Left() const { return m_left.Read(frameGeometry().x(), TwipsPerPixelX); }
double Form::Top() const { return m_top.Read(frameGeometry().y(), TwipsPerPixelY); }
double Form::Width() const { return m_width.Read(frameGeometry().width(), TwipsPerPixelX); }
double Form::Height() const { return m_height.Read(frameGeometry().height(), TwipsPerPixelY); }

void Form::RememberGeometry(double left, double top, double width, double height)
{
    const QRect frame = frameGeometry();
    m_left = {left, frame.x(), true};
    m_top = {top, frame.y(), true};
    m_width = {width, frame.width(), true};
    m_height = {height, frame.height(), true};
}

void Form::Left(double twips) { Move(twips, Top()); }
void Form::Top(double twips) { Move(Left(), twips); }
void Form::Width(double twips) { Move(Left(), Top(), twips, Height()); }
void Form::Height(double twips) { Move(Left(), Top(), Width(), twips); }

QSize Form::FrameExtra() const
{
    return frameGeometry().size() - geometry().size();
}

void Form::Move(double left, double top, double width, double height)
{
    const double outerWidth = width < 0 ? Width() : width;
    const double outerHeight = height < 0 ? Height() : height;
    move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    const QSize extra = FrameExtra();
    const int w = std::max(0, TwipsToPixelsX(outerWidth) - extra.width());
    const int h = std::max(0, TwipsToPixelsY(outerHeight) - extra.height());
    if (w != this->width() || h != this->height())
        SetPixelSize(w, h);
    RememberGeometry(left, top, outerWidth, outerHeight);
}

double Form::ScaleWidth() const { return PixelsToTwipsX(width()); }

double Form::ScaleHeight() const
{
    const int bar = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    return PixelsToTwipsY(height() - bar);
}

void Form::ClientSize(double widthTwips, double heightTwips)
{
    const int bar = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    SetPixelSize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips) + bar);
}

void Form::SetPixelSize(int width, int height)
{
    // A window without a sizable border keeps the size code gives it; the
    // user cannot change it.
    if (m_borderStyle != vbSizable)
        setFixedSize(width, height);
    else
        resize(width, height);
}

double Form::TextWidth(const QString& text) const { return forms::TextWidth(font(), text); }
double Form::TextHeight(const QString& text) const { return forms::TextHeight(font(), text); }

void Form::Visible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

QMenuBar* Form::MenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        const int bar = m_menuBar->sizeHint().height();
        SetPixelSize(width(), height() + bar);
        m_menuBar->setGeometry(0, 0, width(), bar);
        m_client->setGeometry(0, bar, width(), height() - bar);
    }
    return m_menuBar;
}

void Form::Load()
{
    if (m_loaded || (m_unloaded && m_deleteOnUnload))
        return; // loaded already, or unloaded and on its way out
    m_unloaded = false;
    m_loaded = true;
    hWnd();
    Guard(QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void Form::ApplyWindowStyle(QWidget* owner)
{
    Qt::WindowFlags flags;
    switch (m_borderStyle) {
    case vbBSNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case vbFixedDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
        break;
    default:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint;
        if (m_minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_maxButton && m_borderStyle == vbSizable)
            flags |= Qt::WindowMaximizeButtonHint;
        if (!m_showInTaskbar && owner)
            flags |= Qt::Tool;
        break;
    }
    // Kept on top stays so across a new show.
    flags |= windowFlags() & Qt::WindowStaysOnTopHint;
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == this)
        ownerWindow = nullptr;
    if (ownerWindow != parentWidget())
        setParent(ownerWindow, flags);
    else
        setWindowFlags(flags);
    if (m_borderStyle != vbSizable)
        setFixedSize(size());
}

void Form::PlaceAtStart(QWidget* owner)
{
    QRect area;
    if (m_startUpPosition == vbStartUpOwner && owner)
        area = owner->window()->frameGeometry();
    else if (m_startUpPosition == vbStartUpOwner || m_startUpPosition == vbStartUpScreen)
        area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    if (area.isNull())
        return;
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void Form::Show(int modal, QWidget* owner)
{
    Load();
    if (!m_loaded)
        return; // its own Load unloaded it
    const bool wantModal = modal == vbModal;
    if (isVisible() && wantModal != (windowModality() != Qt::NonModal))
        hide();
    // A window that something showed before its first Show (a topmost
    // switch, say) still gets its border style once.
    if (!isVisible() || !m_styled) {
        ApplyWindowStyle(owner);
        m_styled = true;
        if (!m_placed) {
            PlaceAtStart(owner);
            m_placed = true;
        }
        setWindowModality(wantModal ? Qt::ApplicationModal : Qt::NonModal);
    }
    if (!isVisible())
        HoldFirstPaint();
    show();
    KeepOuterSize();
    raise();
    activateWindow();
    RaiseActivate();
    ReleaseFirstPaint();
    // Pictured as its activation left it (a window reads its document there).
    SaveScreenshot(*this, objectName());
    if (!wantModal)
        return;

    QPointer<Form> self(this);
    const QPointer<QWidget> ownerWindow(owner ? owner->window() : nullptr);
    m_modal = true;
    QEventLoop loop;
    connect(this, &Form::Hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self) {
        self->m_modal = false;
        if (!self->isVisible())
            self->setWindowModality(Qt::NonModal);
    }
    // The window system is told too: under a window manager that leaves the
    // focus where it was, the owner would stay inactive and unpainted (its
    // blocked look kept) until the mouse moved over it.
    if (ownerWindow && ownerWindow != self && ownerWindow->isVisible() && (!self || !self->isVisible())) {
        ownerWindow->raise();
        ownerWindow->activateWindow();
        ownerWindow->update();
    }
}

void Form::HoldFirstPaint()
{
    // A window that is shown paints once its activation has filled it, not
    // first empty and then again filled: an activation that yields to the
    // events (DoEvents) before it reads its document would otherwise paint
    // the empty window at once wherever the screen exposes it at its show,
    // as the offscreen one does. A real display exposes it later, when the
    // activation has run; both show the user one painting.
    if (!updatesEnabled())
        return; // locked by code already
    m_firstPaintHeld = true;
    m_heldSince.start();
    setUpdatesEnabled(false);
}

void Form::PaintLongHeldWindows()
{
    // What a person takes for at once.
    constexpr qint64 kUnnoticedMs = 100;
    for (Form* form : AllForms()) {
        if (form->m_firstPaintHeld && form->m_heldSince.hasExpired(kUnnoticedMs))
            form->ReleaseFirstPaint();
    }
}

void Form::ReleaseFirstPaint()
{
    if (!m_firstPaintHeld)
        return;
    m_firstPaintHeld = false;
    // An activation that locked the window and released it has repainted
    // it whole; one that keeps it locked repaints it at its release.
    if (updatesEnabled() || (m_hWnd != 0 && desktop::LockedWindow() == m_hWnd))
        return;
    setUpdatesEnabled(true);
    // Whole, as a release of a lock: an expose that came meanwhile painted
    // nothing.
    repaint();
}

void Form::KeepOuterSize()
{
    // The frame is known once the window shows, on a real display some time
    // after it: an outer size that code set before stays the outer size, so
    // that a window that stores its place and restores it keeps one measure.
    m_outerPending = false;
    if (!m_width.set || !m_height.set)
        return;
    // A maximised or minimised window keeps the size the window system gave
    // it; the size code set is its normal one, for when it is restored.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (FrameExtra().isNull() && m_borderStyle != vbBSNone && isVisible())
        m_outerPending = true; // the window manager has not framed it yet
    const QSize wanted(TwipsToPixelsX(m_width.value), TwipsToPixelsY(m_height.value));
    if (frameGeometry().size() == wanted)
        return;
    const QSize extra = FrameExtra();
    SetPixelSize(std::max(0, wanted.width() - extra.width()), std::max(0, wanted.height() - extra.height()));
    const QRect frame = frameGeometry();
    m_width.pixels = frame.width();
    m_height.pixels = frame.height();
}

void Form::KeepPlace()
{
    // Placed before the window manager framed it, the window may have been
    // put lower by its frame's height (the place taken for the client's):
    // the frame stands where code put it, and that is the place Left and
    // Top read and a stored place records.
    if (!m_left.set || !m_top.set)
        return;
    const QPoint wanted(TwipsToPixelsX(m_left.value), TwipsToPixelsY(m_top.value));
    if (frameGeometry().topLeft() == wanted)
        return;
    move(wanted);
    const QRect frame = frameGeometry();
    m_left.pixels = frame.x();
    m_top.pixels = frame.y();
}

void Form::Hide()
{
    hide();
}

void Form::RaiseActivate()
{
    if (!m_loaded || m_unloaded)
        return;
    desktop::WindowActivated(m_hWnd);
    if (LastActive() == this)
        return;
    LastActive() = this;
    Guard(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
}

bool Form::Unload(int unloadMode)
{
    if (m_unloaded)
        return true;
    if (m_loaded) {
        int cancel = 0;
        Guard(QStringLiteral("Form_QueryUnload"), [&] { Form_QueryUnload(cancel, unloadMode); });
        if (cancel)
            return false;
        Guard(QStringLiteral("Form_Unload"), [&] { Form_Unload(cancel); });
        if (cancel)
            return false;
    }
    m_unloaded = true;
    m_loaded = false;
    m_placed = false;
    const bool wasModal = windowModality() != Qt::NonModal;
    if (LastActive() == this)
        LastActive() = nullptr;
    hide();
    Q_EMIT Hidden();
    LeaveWindowTable();
    // The owner of a modal window is the active one again when it goes,
    // whether or not the window system tells it so.
    if (auto* owner = qobject_cast<Form*>(parentWidget()); wasModal && owner && owner->isVisible())
        owner->RaiseActivate();
    Release();
    if (m_deleteOnUnload) {
        Guard(QStringLiteral("Form_Terminate"), [this] { Form_Terminate(); });
        deleteLater();
    }
    // The program ends when its last window is unloaded, as the original's
    // did; a hidden window still counts. Outside the application's event
    // loop this does nothing.
    if (Forms().isEmpty())
        QCoreApplication::quit();
    return true;
}

void Form::Release()
{
    if (!m_release)
        return;
    auto release = std::move(m_release);
    m_release = nullptr;
    release();
}

Form* Form::ActiveForm() { return LastActive(); }

QList<Form*> Form::Forms()
{
    QList<Form*> loaded;
    for (Form* form : AllForms())
        if (form->IsLoaded())
            loaded.append(form);
    return loaded;
}

Form* Form::FindForm(const QString& name)
{
    for (Form* form : AllForms())
        if (form->IsLoaded() && form->objectName() == name)
            return form;
    return nullptr;
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        RaiseActivate();
    // A modal window (a message box, a dialog) opened by the activation
    // stands over this one painted, not over a blank.
    if (e->type() == QEvent::WindowBlocked)
        ReleaseFirstPaint();
    // Events after which the frame may have come (never one that deletes
    // the window).
    const QEvent::Type type = e->type();
    const bool framing = m_outerPending
        && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate || type == QEvent::Show);
    const bool result = QWidget::event(e);
    if (framing && !FrameExtra().isNull()) {
        const QSize before = size();
        KeepOuterSize();
        KeepPlace();
        // The picture taken at the activation showed the window before its
        // frame took its share of the outer size: picture it again as it
        // now stands.
        if (size() != before && m_loaded && !m_unloaded)
            SaveScreenshot(*this, objectName());
    }
    return result;
}

void Form::closeEvent(QCloseEvent* e)
{
    // The window goes through QueryUnload and Unload like the original's,
    // and deletes itself; Qt's own close would only hide it.
    e->ignore();
    Unload(vbFormControlMenu);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int bar = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), bar);
    m_client->setGeometry(0, bar, width(), height() - bar);
    if (m_loaded && !m_unloaded)
        Guard(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    Q_EMIT Hidden();
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    // A click on the window itself, not on a control (whose unhandled
    // clicks pass through the client area too).
    if (watched == m_client && e->type() == QEvent::MouseButtonRelease && m_loaded) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::LeftButton && !m_client->childAt(mouse->position().toPoint()))
            Guard(QStringLiteral("Form_Click"), [this] { Form_Click(); });
    }
    return QWidget::eventFilter(watched, e);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the window's default button, Escape its cancel button.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if (enter || escape) {
        for (CommandButton* button : findChildren<CommandButton*>()) {
            if ((enter ? button->Default() : button->Cancel()) && button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace forms
