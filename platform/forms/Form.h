#pragma once
// The base of every window. A window is built in its constructor (its
// controls, as the designer laid them out) and raises the original's events:
// Load once before it is first shown, Activate when it becomes the active
// window of this program (not when the user comes back from another
// program), Resize, Click (on the window itself, not on a control),
// QueryUnload, Unload and Terminate. Geometry is in twips. From its load to
// its unload a window stands in the desktop's window table, where its
// activations put it in front and the redraw lock reaches it.
// A default instance is deleted (by the event loop) when it is unloaded;
// other windows only when DeleteOnUnload is set, else their maker owns them.
#include "platform/desktop/Windows.h"
#include "platform/forms/Twips.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMenuBar;

namespace forms {

enum FormShowConstants { vbModeless = 0, vbModal = 1 };

enum QueryUnloadConstants {
    vbFormControlMenu = 0, // the window's close button
    vbFormCode = 1,        // Unload from code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
};

enum StartUpPositionConstants {
    vbStartUpManual = 0,
    vbStartUpOwner = 1,
    vbStartUpScreen = 2,
};

enum FormBorderStyleConstants {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void Caption(const QString& caption) { setWindowTitle(caption); }

    // Outer geometry on the screen, twips.
    double Left() const;
    void Left(double twips);
    double Top() const;
    void Top(double twips);
    double Width() const;
    void Width(double twips);
    double Height() const;
    void Height(double twips);
    void Move(double left, double top, double width = -1, double height = -1);

    // The client area (below the menu bar), twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void ClientSize(double widthTwips, double heightTwips);

    // Width and height of a text in the window's font, twips; the widest
    // line counts.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    bool Visible() const { return isVisible(); }
    void Visible(bool visible);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool enabled) { setEnabled(enabled); }

    // Window style, applied when the window is shown.
    // Set it before the size: a window without a sizable border keeps the
    // size that code gives it.
    void BorderStyle(int style) { m_borderStyle = style; }
    int BorderStyle() const { return m_borderStyle; }
    void MinButton(bool on) { m_minButton = on; }
    void MaxButton(bool on) { m_maxButton = on; }
    void ShowInTaskbar(bool on) { m_showInTaskbar = on; }
    void StartUpPosition(int position) { m_startUpPosition = position; }
    int StartUpPosition() const { return m_startUpPosition; }

    int MousePointer() const { return m_mousePointer; }
    void MousePointer(int pointer);
    // The window's icon (title bar, task bar).
    void Icon(const QIcon& icon) { setWindowIcon(icon); }

    // The window's entry in the desktop's window table (entered on first
    // use; a loaded window has one).
    desktop::WindowHandle hWnd();

    // Runs Form_Load unless the window is loaded already.
    void Load();
    bool IsLoaded() const { return m_loaded; }

    // Loads and shows the window. Modal: returns when it is hidden or
    // unloaded. The owner keeps the window above it and is where
    // vbStartUpOwner centres it.
    void Show(int modal = vbModeless, QWidget* owner = nullptr);
    void Hide();
    bool IsModal() const { return m_modal; }

    // QueryUnload, then Unload; either may cancel (false). Afterwards the
    // window is hidden, no longer loaded and out of the window table, its
    // default instance is released, and with DeleteOnUnload Terminate runs
    // and the object is deleted by the event loop.
    bool Unload(int unloadMode = vbFormCode);
    void DeleteOnUnload(bool on) { m_deleteOnUnload = on; }

    // The container of the controls (the client area).
    QWidget* Client() const { return m_client; }
    // The menu bar, made on first use.
    QMenuBar* MenuBar();

    // Called when the window is unloaded or destroyed (a default instance
    // forgets it).
    void SetReleaseHook(std::function<void()> hook) { m_release = std::move(hook); }

    // The window of this program that was activated last.
    static Form* ActiveForm();
    // The loaded windows of this program, in the order they were created.
    static QList<Form*> Forms();
    // A loaded window by its name ("frmTitle1"), or nullptr.
    static Form* FindForm(const QString& name);
    // A window whose first painting has waited for its activation longer
    // than a person waits unawares is painted now: the activation's
    // progress shows (DoEvents calls it).
    static void PaintLongHeldWindows();

Q_SIGNALS:
    void Hidden();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_Click() {}
    virtual void Form_Terminate() {}

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LeaveWindowTable();
    // Once framed, the frame goes where code last put the window.
    void KeepPlace();
    void KeepOuterSize();
    void ApplyWindowStyle(QWidget* owner);
    void PlaceAtStart(QWidget* owner);
    void RaiseActivate();
    void HoldFirstPaint();
    void ReleaseFirstPaint();
    QSize FrameExtra() const;
    void SetPixelSize(int width, int height);
    void Release();

    void RememberGeometry(double left, double top, double width, double height);

    ExactTwips m_left, m_top, m_width, m_height;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    std::function<void()> m_release;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_modal = false;
    bool m_placed = false;
    bool m_styled = false;
    bool m_deleteOnUnload = false;
    bool m_outerPending = false; // an outer size set before the frame was known
    bool m_firstPaintHeld = false; // a showing painted once its activation has run
    QElapsedTimer m_heldSince;
    int m_borderStyle = vbSizable;
    bool m_minButton = true;
    bool m_maxButton = true;
    bool m_showInTaskbar = true;
    int m_startUpPosition = vbStartUpManual;
    int m_mousePointer = 0;
    desktop::WindowHandle m_hWnd = 0;
};

// What a window of this program lends the desktop's window table: its
// title, frame rectangle, moves, topmost state, showing, activation,
// closing and the redraw lock.
desktop::WindowHooks WindowHooksOf(QWidget& window);

// The one default instance of a window class, made on first use and
// released when the window is unloaded; the next use makes a new one.
//   class frmAbout : public forms::Form, public forms::DefaultInstance<frmAbout>
template <class T>
class DefaultInstance {
public:
    static T& Default()
    {
        if (!s_instance) {
            s_instance = new T;
            s_instance->DeleteOnUnload(true);
            s_instance->SetReleaseHook([] { s_instance = nullptr; });
        }
        return *s_instance;
    }
    static T* Existing() { return s_instance; }

private:
    static inline T* s_instance = nullptr;
};

// Late binding of a window's commands: runs the member of that name (an
// invokable without arguments, "mnuViewPanel_Click"); false when the object
// has no such member.
bool CallByName(QObject* object, const char* member);

// The container that controls made "on" a window go into: a window's client
// area, any other widget itself.
QWidget* ContainerOf(QWidget* parent);

} // namespace forms
