/*
 * Builds the people list's own rows: text rows of a fixed type, and copies of a description whose
 * type is read once into the flags, which do not follow a later change of type.
 */
#include "client/community/people/CPeopleNode.h"

#include "lib/zx/ZxTypeWord.h"

namespace {
constexpr uint32_t kTextNodeType = 512;
constexpr uint32_t kGameTableType = 518;
} // namespace

CPeopleNode::CPeopleNode(const std::string& text, CPeopleNode* parent)
    : ZxElementData(kTextNodeType), displayText(text), parentNode(parent), isTextOnly(true)
{
}

CPeopleNode::CPeopleNode(const ZxElementData& data, const std::string& name, CPeopleNode* parent)
    : ZxElementData(data), displayText(name), parentNode(parent),
      isContainer((data.type() & kZxContainerBits) != 0), isGameTable(data.type() == kGameTableType),
      isMember((data.type() & kZxMemberType) != 0)
{
}
