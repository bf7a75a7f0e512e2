#pragma once
// The About box of every main window: the product title, the file version,
// a line about the maker and a link to the maker's web page.
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <span>

namespace forms {
class CommandButton;
class Label;
} // namespace forms

class frmAbout : public forms::Form, public forms::DefaultInstance<frmAbout> {
    Q_OBJECT
public:
    frmAbout();

    // The line about the maker, the address shown and the page it opens.
    static const QString MakerLine;
    static const QString WebAddress;
    static const QString WebPage;

    // "Версия файла " with gsAppVer and the revision of the program's version.
    static QString FileVersionText();

    // The window's controls as designed.
    static std::span<const forms::ControlSpec> Controls();

    forms::Label* lblProgName;
    forms::Label* lblVer;
    forms::Label* lblCopyRight;
    forms::Label* lblW3;
    forms::CommandButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void lblW3_MouseMove();
    void lblW3_Click();
    void cmdExit_Click();
};
