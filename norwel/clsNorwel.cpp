// The class: its state at creation, and the page parameters of the
// specification sheets.
#include "norwel/clsNorwel.h"

#include "platform/desktop/Guarded.h"

namespace {

// Row 1 of the register sheet, in column order.
QStringList SpisTitles()
{
    QStringList titles{
        QStringLiteral("Файл"),       QStringLiteral("Лист"),           QStringLiteral("Обозначение"),
        QStringLiteral("Наименование"), QStringLiteral("Проект"),       QStringLiteral("ПервПримен"),
        QStringLiteral("Разраб"),     QStringLiteral("Пров"),           QStringLiteral("ДобПоле"),
        QStringLiteral("ДобФам"),     QStringLiteral("Нконтр"),         QStringLiteral("Утв"),
        QStringLiteral("ДатаР"),      QStringLiteral("ДатаП"),          QStringLiteral("ДатаД"),
        QStringLiteral("ДатаН"),      QStringLiteral("ДатаУ"),          QStringLiteral("Изм"),
        QStringLiteral("ЛистИ"),      QStringLiteral("№ докум."),       QStringLiteral("ДатаИ"),
        QStringLiteral("Лит"),        QStringLiteral("Фирма"),          QStringLiteral("СправНом"),
        QStringLiteral("УтвЛит"),     QStringLiteral("УтвДок"),         QStringLiteral("ИндЗак"),
        QStringLiteral("ИнвНомПодл"), QStringLiteral("ДатаИнвНомПодл"), QStringLiteral("ВзамИнвНом"),
        QStringLiteral("ИнвНомДубл"), QStringLiteral("ДатаИнвНомДубл"), QStringLiteral("ОбозначениеЛУ"),
        QStringLiteral("ДатаВремя"),  QStringLiteral("ТитЛистДа"),      QStringLiteral("ТитВедомство"),
        QStringLiteral("ТитКодОКП"),  QStringLiteral("ТитСпецОтмет"),   QStringLiteral("ТитГод"),
    };
    for (const QString& stem : {QStringLiteral("ТитГриф"), QStringLiteral("ТитДолжн"), QStringLiteral("ТитДолжнФам"),
                                QStringLiteral("ТитДолжнДата")})
        for (int i = 0; i <= 5; ++i)
            titles << stem + QString::number(i);
    return titles;
}

// Page parameters of the specifications, in worksheet rows.
struct SpecPages {
    qint32 headRows, contentRows1, contentRows2, rows1, rows2;
};
constexpr SpecPages kSpaPages{1, 24, 29, 37, 36};
constexpr SpecPages kSpbPages{4, 12, 17, 27, 27};

} // namespace

clsNorwel::clsNorwel() : marrSpisTitles(::SpisTitles()) {}

void clsNorwel::ParamOfSpec(excel::Worksheet& oSheetSpec, bool& bIsSp, bool& bEdit, qint32& nHeadRowsCount,
                            qint32& nContentRows1, qint32& nContentRows2, qint32& nRows1, qint32& nRows2,
                            qint32& rowHead, qint32& colFrmt, qint32& colPrim)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        bIsSp = false;
        const qint32 sod = StateOfDocument(&oSheetSpec, &rowHead, &colFrmt, &colPrim);
        if (sod < 1 || sod > 4)
            return;
        const SpecPages& pages = sod <= 2 ? kSpaPages : kSpbPages;
        bIsSp = true;
        bEdit = sod == 1 || sod == 3;
        nHeadRowsCount = pages.headRows;
        nContentRows1 = pages.contentRows1;
        nContentRows2 = pages.contentRows2;
        nRows1 = pages.rows1;
        nRows2 = pages.rows2;
    });
}
