#pragma once
// A row of the people list that the list owns: the observer folder, the "[-Empty-]" marker, or a
// person or group the server described (who stands outside the list's part of the tree).

#include "lib/zx/place/ZxElementData.h"

#include <string>

class CPeopleNode : public ZxElementData
{
public:
    // A text row: the folder or a marker.
    CPeopleNode(const std::string& text, CPeopleNode* parent);
    // A copy of a description, shown under the given name.
    CPeopleNode(const ZxElementData& data, const std::string& name, CPeopleNode* parent);

    std::string displayText;
    CPeopleNode* parentNode; // null: under the place's second container
    bool isContainer = false;
    bool isGameTable = false;
    bool isMember = false;
    bool isTextOnly = false;
};
