#pragma once

// The program's dialog templates: captions, sizes, fonts and controls, as
// data for the platform's dialog base.

#include "platform/dialogs/dialog_template.h"

namespace resources {

// nullptr for an id without a template.
const platform::DialogTemplate* FindDialogTemplate(int id);
// The template with this id; an empty template (no controls) for an unknown id.
const platform::DialogTemplate& GetDialogTemplate(int id);
// Makes the templates reachable by id for platform::Dialog(int templateId).
void InstallDialogTemplates();

}  // namespace resources
