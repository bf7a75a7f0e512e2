// The standard pictures that the program's style reads when they are used:
// none is read when asked for, each is read once when first drawn or asked
// about, and what is drawn is the base style's own picture.
#include "FormsTestSupport.h"

#include "platform/forms/StandardIcons.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

using namespace forms;

namespace {

class StandardIconsTest : public FormsTest {};

// The Fusion style, counting the standard icons asked of it.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const override
    {
        ++asked;
        lastDirection = option ? option->direction : Qt::LayoutDirectionAuto;
        return QProxyStyle::standardIcon(picture, option, widget);
    }
    mutable int asked = 0;
    mutable Qt::LayoutDirection lastDirection = Qt::LayoutDirectionAuto;
};

QImage ImageOf(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) { return icon.pixmap(QSize(16, 16), mode).toImage(); }

TEST_F(StandardIconsTest, APictureIsReadOnceAtItsFirstUseAndIsTheBaseStylesOwn)
{
    auto* counting = new CountingStyle;
    const StandardIconsWhenUsed style(counting);
    const QIcon fusion = counting->QProxyStyle::standardIcon(QStyle::SP_MessageBoxQuestion);

    const QIcon icon = style.standardIcon(QStyle::SP_MessageBoxQuestion);
    const QIcon other = style.standardIcon(QStyle::SP_TrashIcon);
    EXPECT_EQ(counting->asked, 0) << "asking for a picture reads nothing";

    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(counting->asked, 1);
    EXPECT_EQ(icon.availableSizes(), fusion.availableSizes());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), fusion.actualSize(QSize(16, 16)));
    EXPECT_EQ(ImageOf(icon), ImageOf(fusion));
    EXPECT_EQ(ImageOf(icon, QIcon::Disabled), ImageOf(fusion, QIcon::Disabled));
    const QIcon copy = icon;
    static_cast<void>(copy.pixmap(32, 32));
    EXPECT_EQ(counting->asked, 1) << "the picture is read once, for the icon and its copies";
    static_cast<void>(other);
    EXPECT_EQ(counting->asked, 1) << "a picture never used is never read";
}

TEST_F(StandardIconsTest, DrawnTheIconPaintsTheBaseStylesPicture)
{
    auto* counting = new CountingStyle;
    const StandardIconsWhenUsed style(counting);
    const QIcon fusion = counting->QProxyStyle::standardIcon(QStyle::SP_DialogSaveButton);
    const auto painted = [](const QIcon& icon) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        icon.paint(&painter, QRect(2, 2, 20, 20));
        return image;
    };
    EXPECT_EQ(painted(style.standardIcon(QStyle::SP_DialogSaveButton)), painted(fusion));
}

TEST_F(StandardIconsTest, APictureAddedToACopyStaysWithThatCopy)
{
    auto* counting = new CountingStyle;
    const StandardIconsWhenUsed style(counting);
    const QIcon icon = style.standardIcon(QStyle::SP_FileIcon);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QIcon withDisabled = icon;
    withDisabled.addPixmap(red, QIcon::Disabled);
    EXPECT_EQ(ImageOf(withDisabled, QIcon::Disabled), red.toImage());
    EXPECT_NE(ImageOf(icon, QIcon::Disabled), red.toImage()) << "the icon it was copied from keeps its picture";
    EXPECT_EQ(ImageOf(withDisabled), ImageOf(icon)) << "the copy keeps the normal picture";
}

TEST_F(StandardIconsTest, TheDirectionOfWritingAtTheAskingIsTheOneThePictureIsReadFor)
{
    auto* counting = new CountingStyle;
    const StandardIconsWhenUsed style(counting);
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QIcon back = style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft);
    EXPECT_EQ(ImageOf(back), ImageOf(counting->QProxyStyle::standardIcon(QStyle::SP_ArrowBack, &rightToLeft)));
    EXPECT_EQ(counting->lastDirection, Qt::RightToLeft);
}

} // namespace

TEST_F(StandardIconsTest, AnIconWhenUsedIsMadeOnceAtItsFirstUse)
{
    int made = 0;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon = IconWhenUsed([&made, red] {
        ++made;
        return QIcon(red);
    });
    const QIcon copy = icon;
    EXPECT_EQ(made, 0) << "made when asked for, copied: nothing is made";
    EXPECT_EQ(ImageOf(copy), red.toImage());
    EXPECT_EQ(ImageOf(icon, QIcon::Disabled), ImageOf(QIcon(red), QIcon::Disabled));
    EXPECT_EQ(icon.availableSizes(), QIcon(red).availableSizes());
    EXPECT_EQ(made, 1) << "made once, for the icon and its copies";
}
