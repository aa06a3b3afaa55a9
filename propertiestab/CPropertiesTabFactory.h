#pragma once
// Builds the properties tab model from the window's page records with the fixed default masks.
#include "CPropertiesTab.h"
#include "PropertiesTabGroupMetadata.h"

// Adds an element for the record to the group; nothing when either is empty.
void createAndAddElementToGroup(PropertiesTabGroupElementMetadataPtr record, unsigned long long viewCases,
                                unsigned long long settingCases, CPropertiesTabGroupPtr group);

class CPropertiesTabFactory {
public:
    // One group per page record of a known kind, in order; the animation and recording pages only
    // when asked for.
    static boost::shared_ptr<CPropertiesTab> GenerateDefaultPropertiesTabUIModel(
        QWidget* view, std::vector<PropertiesTabGroupMetadataPtr>& pages, bool withAnimationAndRecording);
};
