#pragma once

#include <QString>

namespace compare {

// Whether the properties Access rewrites on every save or that differ
// between machines (a form's GUIDs, name map, printer settings, record
// source date, cached layout, its window's position) are compared. Hidden
// by default: they are differences nobody made.
enum class FormNoise { Hide, Show };

// True for a property of that noise, by its SaveAsText name: GUID,
// NameMap, RecSrcDt, PrtMip, PrtDevMode, PrtDevModeW, PrtDevNames,
// PrtDevNamesW, Checksum, LayoutCached*; and of the form or report itself
// Right and Bottom (where its window was left).
bool isNoiseProperty(const QString& name, bool ownProperty);

}  // namespace compare
