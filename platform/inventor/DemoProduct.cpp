#include "platform/inventor/DemoProduct.h"

#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"

#include <QDir>
#include <QFileInfo>

namespace inventor {
namespace {

const QString kPlate = QStringLiteral("АБВГ.741234.001 Плита.ipt");
const QString kRib = QStringLiteral("АБВГ.741234.002 Ребро.ipt");
const QString kBush = QStringLiteral("АБВГ.711234.001 Втулка.ipt");
// Parts carry the class codes of parts (71: bodies of rotation, 74: flat
// parts); the support is a bought-in assembly unit (class 30) that the
// product shows as one simplified body, so it is the specification's
// assembly unit.
const QString kSupport = QStringLiteral("АБВГ.301900.000 Опора.ipt");
const QString kFasteners = QStringLiteral("Крепеж.iam");
const QString kLatch = QStringLiteral("Покупные/Фиксатор пружинный ФП-8.ipt");
const QString kGlue = QStringLiteral("Клей БФ-2 ГОСТ 12172-74");

struct Writer {
    QDir project;
    QString failure;

    QString Put(const QString& name, DocumentData data)
    {
        data.saves = 1;
        const QString path = project.absoluteFilePath(name);
        if (failure.isEmpty() && !QDir().mkpath(QFileInfo(path).path()))
            failure = QStringLiteral("cannot make the folder of '%1'").arg(path);
        if (failure.isEmpty()) {
            if (const auto saved = SaveBytes(QDir::toNativeSeparators(path), WriteDocument(data)); !saved)
                failure = saved.Description();
        }
        return QDir::toNativeSeparators(path);
    }
};

// A standard or purchased item: no part number, the description is its name.
DocumentData Item(double volume, const QString& material, const QString& name)
{
    return FixtureMaker::Part(volume, material, QString(), name);
}

void Place(DocumentData& assembly, const QString& file, int count, std::optional<int> structure = std::nullopt)
{
    const QString base = QFileInfo(file).completeBaseName();
    for (int n = 1; n <= count; ++n) {
        FixtureMaker::AddOccurrence(assembly, QStringLiteral("%1:%2").arg(base).arg(n), file, structure);
        assembly.assembly.occurrences.last().at = {double(10 * (n - 1)), 0, 0};
    }
}

DocumentData Execution(const QString& partNumber, int ribs, bool latch)
{
    DocumentData assembly = FixtureMaker::Assembly(partNumber, QStringLiteral("Кронштейн"));
    Place(assembly, kPlate, 1);
    Place(assembly, kRib, ribs);
    Place(assembly, kBush, 1);
    Place(assembly, kFasteners, 1, kPhantomBom);
    if (latch)
        Place(assembly, kLatch, 1);
    OccurrenceData glue;
    glue.id = assembly.NewId();
    glue.name = kGlue + QStringLiteral(":1");
    VirtualData definition;
    definition.id = assembly.NewId();
    definition.displayName = kGlue;
    definition.properties.designTracking.insert(14, kGlue);
    definition.attributeSets.append(
        {QStringLiteral("Kesp"), {AttributeData{QStringLiteral("Quantity"), kStringType, 0, QStringLiteral("0,05 кг")}}});
    glue.virtualDefinition = definition;
    assembly.assembly.occurrences.append(glue);
    Place(assembly, kSupport, 1, kReferenceBom);
    return assembly;
}

} // namespace

cadsession::Result<DemoModels> WriteDemoModels(const QString& folder)
{
    Writer writer{QDir(folder), QString()};
    if (!QDir().mkpath(folder))
        return cadsession::Failure(QStringLiteral("cannot make '%1'").arg(folder));
    const QString project = writer.project.absoluteFilePath(QStringLiteral("Кронштейн.ipj"));
    if (const auto saved = SaveBytes(
            project, QByteArrayLiteral("{\"format\":\"mavo-inventor-project\",\"version\":1,\"name\":\"Кронштейн\"}\n"));
        !saved)
        return saved.Error();

    const QString sheetBlank = QStringLiteral("Заготовки/Лист 10 ГОСТ 19903-2015.ipt");
    const QString barBlank = QStringLiteral("Заготовки/Круг 30 ГОСТ 2590-2006.ipt");
    writer.Put(sheetBlank, FixtureMaker::Part(1000, QStringLiteral("Сталь 3"), QStringLiteral("Лист 10 ГОСТ 19903-2015")));
    writer.Put(barBlank, FixtureMaker::Part(707, QStringLiteral("Сталь 45"), QStringLiteral("Круг 30 ГОСТ 2590-2006")));

    DocumentData plate = FixtureMaker::Part(300, QStringLiteral("Сталь 3"), QStringLiteral("АБВГ.741234.001"),
                                            QStringLiteral("Плита"));
    plate.part.centreOfMass = {10, 7.5, 0.5};
    plate.part.derived.append({QStringLiteral("part"), sheetBlank, true, false});
    plate.properties.custom.append({QStringLiteral("L"), QStringLiteral("200 мм")});
    DemoModels models;
    models.plate = writer.Put(kPlate, plate);
    models.rib = writer.Put(kRib, FixtureMaker::Part(32, QStringLiteral("Сталь 3"), QStringLiteral("АБВГ.741234.002"),
                                                     QStringLiteral("Ребро")));
    DocumentData bush = FixtureMaker::Part(25, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.711234.001"),
                                           QStringLiteral("Втулка"));
    bush.part.derived.append({QStringLiteral("part"), barBlank, true, false});
    writer.Put(kBush, bush);
    writer.Put(kSupport, FixtureMaker::Part(500, QStringLiteral("Default"), QStringLiteral("АБВГ.301900.000"),
                                            QStringLiteral("Опора")));
    DocumentData latch = Item(10.2, QStringLiteral("Сталь 45"), QStringLiteral("Фиксатор пружинный ФП-8"));
    latch.part.bomStructure = kPurchasedBom;
    writer.Put(kLatch, latch);

    const QString bolt = QStringLiteral("Стандартные/Болт М10х30 ГОСТ 7798-70.ipt");
    const QString washer = QStringLiteral("Стандартные/Шайба 10 ГОСТ 11371-78.ipt");
    const QString nut = QStringLiteral("Стандартные/Гайка М10 ГОСТ 5915-70.ipt");
    writer.Put(bolt, Item(3.2, QStringLiteral("Сталь 20"), QStringLiteral("Болт М10х30 ГОСТ 7798-70")));
    writer.Put(washer, Item(0.42, QStringLiteral("Сталь 20"), QStringLiteral("Шайба 10 ГОСТ 11371-78")));
    writer.Put(nut, Item(1.4, QStringLiteral("Сталь 20"), QStringLiteral("Гайка М10 ГОСТ 5915-70")));
    DocumentData fasteners = FixtureMaker::Assembly();
    fasteners.assembly.bomStructure = kPhantomBom;
    Place(fasteners, bolt, 4);
    Place(fasteners, washer, 4);
    Place(fasteners, nut, 4);
    writer.Put(kFasteners, fasteners);

    models.execution00 = writer.Put(QStringLiteral("АБВГ.301000.000 Кронштейн.iam"),
                                    Execution(QStringLiteral("АБВГ.301000.000"), 2, true));
    models.execution01 = writer.Put(QStringLiteral("АБВГ.301000.000-01 Кронштейн.iam"),
                                    Execution(QStringLiteral("АБВГ.301000.000-01"), 4, false));
    models.project = QDir::toNativeSeparators(writer.project.absolutePath());
    if (!writer.failure.isEmpty())
        return cadsession::Failure(writer.failure);
    return models;
}

} // namespace inventor
