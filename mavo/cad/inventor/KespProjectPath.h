#pragma once
// Paths that a model's attributes store relative to the projects folder
// (substitutes, the finished parts of a blank). The files they name are
// opened and saved later, so a stored value must not lead out of the
// projects folder.
#include <QString>

// The stored path joined to the projects folder, normalised. A value that
// names a drive or a network share, holds a ".." step, or still ends up
// outside the projects folder is refused: the result is "" and sRefusal
// (when given) gets the text for the status bar. An empty value gives ""
// without a refusal.
QString ProjectPathCombine(const QString& DirProjects, const QString& sStoredPath, QString* sRefusal = nullptr);
