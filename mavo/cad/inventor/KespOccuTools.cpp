#include "mavo/cad/inventor/KespOccuTools.h"

#include "mavo/common/modCommon.h"
#include "mavo/specification/engine/clsOccu.h"

#include <array>

QString DesignTracking(const inventor::Document& document, int position)
{
    return Take(Take(Take(document.PropertySets().Item(3)).Item(position)).Value());
}

QString ProgressText(std::initializer_list<QString> pieces)
{
    std::array<QString, 10> texts;
    std::copy_n(pieces.begin(), std::min<size_t>(pieces.size(), texts.size()), texts.begin());
    QString buffer(512, QLatin1Char(' '));
    BufferPack(buffer, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8],
               texts[9]);
    while (!buffer.isEmpty() && buffer.back() == QLatin1Char(' '))
        buffer.chop(1);
    return buffer;
}

clsOccu* OccuAt(qint64 i)
{
    return i >= 0 && i < qint64(goArrOccu.size()) ? goArrOccu[size_t(i)].get() : nullptr;
}

void PiecesRaise(QString& pieces)
{
    if (pieces.isEmpty()) {
        pieces = QStringLiteral("1");
        return;
    }
    bool number = false;
    const qint64 count = pieces.trimmed().toLongLong(&number);
    if (number)
        pieces = QString::number(count + 1);
}

DocumentForReading::DocumentForReading(inventor::IInventorApplication* application, const QString& ffn)
{
    if (!application || ffn.isEmpty())
        return;
    Try([&] { m_document = Take(Take(application->Documents()).ItemByName(ffn)); });
    if (m_document)
        return;
    Try([&] {
        m_document = Take(Take(application->Documents()).Open(ffn, false));
        m_opened = true;
    });
}

DocumentForReading::~DocumentForReading() { Close(); }

void DocumentForReading::Close()
{
    if (m_opened && m_document) {
        Try([&] { Take(m_document->Close(true)); });
        m_document.reset();
    }
    m_opened = false;
}
