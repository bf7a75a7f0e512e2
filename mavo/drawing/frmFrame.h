#pragma once
// The frame tool: puts an ESKD frame of the chosen format, orientation and
// title-block form on a sheet of the active drawing, adds sheets that carry
// a frame and deletes sheets. The choice is made with the mouse on a scaled
// sheet preview; each activation reads the current sheet's frame back into
// it.
#include "mavo/common/DeferredClose.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <functional>
#include <span>

namespace forms {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Menu;
class StatusBar;
} // namespace forms

class IFrameDrawing;

class frmFrame : public forms::Form, public forms::DefaultInstance<frmFrame> {
    Q_OBJECT
public:
    frmFrame();

    // The window's controls as designed.
    static std::span<const forms::ControlSpec> Controls();

    // The window the tools-menu item "&ОН" switches to, ready to read the
    // active document; none: the item does nothing.
    static inline std::function<forms::Form*()> TitleEditor;
    // The same for "&ТТ" and the technical-requirements editor.
    static inline std::function<forms::Form*()> TTEditor;
    // Shows the options dialog modal with the given window as its owner;
    // none: the settings item does nothing.
    static inline std::function<void(forms::Form&)> OptionsShow;
    // The Inventor mode's drawing, once that mode has attached; none in
    // every other mode.
    static inline IFrameDrawing* InventorDrawing = nullptr;

    // The preview's size in points for a format and orientation joined
    // ("A3h"); 0 for a key the table does not hold.
    static float FrameWidth(const QString& sKey);
    static float FrameHeight(const QString& sKey);
    // The preview's caption for a format and orientation; sets sFrameKey.
    QString Orientation(const QString& sFormat, const QString& sOrient);
    // Redraws the preview or the outline with that choice, the marker and
    // the format caption; the preview also sizes and centres the window.
    void Result(forms::Label* lbl, const QString& sFormat, const QString& sOrient, const QString& sForm);
    // The template name ("ESKD_A3h1") read back from the captions.
    QString TitleBlockNameFromForm();

    // Reads the current sheet into the picker and fills the sheet selectors.
    void Form_Activate() override;

    // Pointer events: on the window in points, on the preview in twips
    // inside it.
    void Form_MouseMove(double X, double Y);
    void Form_MouseUp(double X, double Y);
    void lblOrient_MouseMove(double X, double Y);
    void lblOrient_MouseUp(double X, double Y);
    void lblTitle_Click();

    void cmdDel_Click();
    void cmdAdd_Click();
    void cmdInsert_Click();
    void mnuFileLoad_Click();

    forms::Menu* MenuItem(const QString& name) const;

    forms::Label* lblOrient;
    forms::Label* lblPre;
    forms::Label* lblTitle;
    forms::Label* lblFormat;
    forms::CommandButton* cmdDel;
    forms::CommandButton* cmdAdd;
    forms::CommandButton* cmdInsert;
    forms::CommandButton* cmdExit;
    forms::ComboBox* cboDel;
    forms::ComboBox* cboAdd;
    forms::ComboBox* cboInsert;
    forms::Frame* fraSepa;
    forms::StatusBar* sbStatus;

    // The choice, the candidate the outline shows, and what was drawn last.
    QString sFrameFormat, sFrameOrient, sFrameForm;
    QString sPreFormat, sPreOrient, sPreForm;
    QString sFrameKey;
    QString sFrameName;
    DeferredClose mClose{*this};

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildMenus();
    void SheetComboFill(forms::ComboBox* cbo, qint32 n, int item);
    void Layout();
};
