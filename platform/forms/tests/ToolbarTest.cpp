// A toolbar button shows each look in the picture that its image lists
// give it, the same picture in every look and size as the icon made of the
// three lists; the disabled and hot lists' pictures are rendered when a
// button first shows those looks, not when it is made.
#include "FormsTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/StandardIcons.h"
#include "platform/forms/Toolbar.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>

using namespace forms;

namespace {

class ToolbarPictures : public FormsTest {};

// A picture of one colour that counts how often it was rendered.
class CountedPicture : public QIconEngine {
public:
    CountedPicture(QColor colour, int* rendered) : m_colour(colour), m_rendered(rendered) {}
    QIconEngine* clone() const override { return new CountedPicture(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        ++*m_rendered;
        painter->fillRect(rect, m_colour);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

private:
    QColor m_colour;
    int* m_rendered;
};

QIcon OneColour(QColor colour, int sizePixels)
{
    QPixmap picture(sizePixels, sizePixels);
    picture.fill(colour);
    return QIcon(picture);
}

// The icon made of the three lists' pictures at once.
QIcon AllThree(const QIcon& normal, const QIcon& disabled, const QIcon& hot, QSize size)
{
    QIcon icon = normal;
    if (!disabled.isNull())
        icon.addPixmap(disabled.pixmap(size), QIcon::Disabled);
    if (!hot.isNull())
        icon.addPixmap(hot.pixmap(size), QIcon::Active);
    return icon;
}

} // namespace

TEST_F(ToolbarPictures, EachLookShowsThePictureOfTheIconMadeOfTheThreeLists)
{
    const QIcon standard = QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton);
    struct Case {
        const char* what;
        QIcon normal, disabled, hot;
    };
    const Case cases[] = {
        {"all three lists", OneColour(Qt::blue, 16), OneColour(Qt::gray, 16), OneColour(Qt::red, 16)},
        {"a standard picture of several sizes", standard, OneColour(Qt::gray, 32), OneColour(Qt::red, 8)},
        {"no hot picture", standard, OneColour(Qt::gray, 16), QIcon()},
        {"no disabled picture", OneColour(Qt::blue, 24), QIcon(), OneColour(Qt::red, 16)},
        {"none in the image list", QIcon(), OneColour(Qt::gray, 16), OneColour(Qt::red, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form("frmTest");
        forms::ImageList normal(&form, "il"), disabled(&form, "dil"), hot(&form, "hil");
        if (!c.normal.isNull())
            normal.Add("open", c.normal);
        if (!c.disabled.isNull())
            disabled.Add("open", c.disabled);
        if (!c.hot.isNull())
            hot.Add("open", c.hot);
        auto* bar = new Toolbar(&form, "tbTest");
        bar->ImageList(&normal);
        bar->DisabledImageList(&disabled);
        bar->HotImageList(&hot);
        const QIcon shown = bar->AddButton("open", "", tbrDefault, "open")->Action()->icon();
        const QIcon expected = AllThree(c.normal, c.disabled, c.hot, bar->iconSize());
        EXPECT_EQ(shown.isNull(), expected.isNull());
        for (const QSize size : {bar->iconSize(), QSize(8, 8), QSize(32, 32)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                    SCOPED_TRACE(testing::Message() << size.width() << " px, look " << mode << ", state " << state);
                    EXPECT_EQ(shown.pixmap(size, mode, state).toImage(), expected.pixmap(size, mode, state).toImage());
                }
            }
        }
    }
}

TEST_F(ToolbarPictures, TheDisabledAndHotPicturesAreRenderedWhenFirstShown)
{
    Form form("frmTest");
    int disabledRendered = 0, hotRendered = 0, made = 0;
    forms::ImageList normal(&form, "il"), disabled(&form, "dil"), hot(&form, "hil");
    normal.Add("open", OneColour(Qt::blue, 16));
    // Pictures that are themselves made at their first use stay unmade.
    disabled.Add("open", IconWhenUsed([&] {
                     ++made;
                     return QIcon(new CountedPicture(Qt::gray, &disabledRendered));
                 }));
    hot.Add("open", IconWhenUsed([&] {
                ++made;
                return QIcon(new CountedPicture(Qt::red, &hotRendered));
            }));
    auto* bar = new Toolbar(&form, "tbTest");
    bar->ImageList(&normal);
    bar->DisabledImageList(&disabled);
    bar->HotImageList(&hot);
    ToolButton* button = bar->AddButton("open", "", tbrDefault, "open");
    const QIcon icon = button->Action()->icon();
    EXPECT_EQ(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(disabledRendered + hotRendered + made, 0) << "nothing but the normal look was shown";
    EXPECT_EQ(icon.pixmap(16, QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::gray));
    EXPECT_EQ(icon.pixmap(16, QIcon::Active).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon.pixmap(16, QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::gray));
    EXPECT_EQ(disabledRendered, 1) << "rendered once, then kept";
    EXPECT_EQ(hotRendered, 1);
}
