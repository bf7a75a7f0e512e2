#pragma once
// For tests: a CATIA session hosted in the test's own process, under a
// temporary platform root, so that com::GetObject("CATIA.Application")
// returns its application with the test's fault plan.
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/Session.h"
#include "platform/com/RunningObjects.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>

namespace catia {

class TestSession {
public:
    explicit TestSession(bool visible = true)
    {
        if (Session::Start(visible)) {
            application = Application::Attach(faults);
            if (application)
                m_cookie = com::RegisterActiveObject(QString::fromLatin1(kProgId), application);
        }
    }
    ~TestSession()
    {
        com::RevokeActiveObject(m_cookie);
    }
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    bool Running() const { return m_cookie != 0; }
    // A file under the temporary root.
    QString Path(const QString& name) const { return QDir(root.Path()).filePath(name); }
    // Writes a document file; the path it went to.
    QString Write(const QString& name, const DocumentData& data) const
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).path());
        (void)SaveBytes(path, WriteDocument(data));
        return path;
    }

    registry::TempPlatformRoot root;
    std::shared_ptr<FaultPlan> faults = std::make_shared<FaultPlan>();
    std::shared_ptr<Application> application;

private:
    int m_cookie = 0;
};

// A drawing of `sheets` A4 portrait sheets with both fixed views each.
inline DocumentData DrawingOf(int sheets, int active = 1)
{
    DocumentData data;
    data.kind = Kind::Drawing;
    for (int i = 1; i <= sheets; ++i)
        data.drawing.sheets.append(data.drawing.NewSheet(QStringLiteral("Sheet.%1").arg(i)));
    data.drawing.activeSheet = data.drawing.sheets[active - 1].id;
    return data;
}

inline DocumentData PartOf(double volume, std::optional<MaterialData> material)
{
    DocumentData data;
    data.kind = Kind::Part;
    data.part.volume = volume;
    data.part.material = std::move(material);
    return data;
}

} // namespace catia
