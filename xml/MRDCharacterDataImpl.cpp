/*
 * Implements text and comment nodes with one template, whose Type argument selects the node name
 * and the factory used for cloning.
 */
#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

template <class Interface, int Type>
MRDCharacterDataImpl<Interface, Type>::MRDCharacterDataImpl(MRDDocumentImpl* ownerDocument, const char* data)
    : MRDNodeImpl<Interface>(ownerDocument), data(data ? data : "")
{
}

template <class Interface, int Type>
void MRDCharacterDataImpl<Interface, Type>::GetNodeName(std::string& name) const
{
    name = Type == MRDTextNode ? "#text" : "#comment";
}

template <class Interface, int Type>
MRDNode* MRDCharacterDataImpl<Interface, Type>::CloneNode(bool) const
{
    // The deep flag is ignored because AcceptsChild refuses children here.
    if (Type == MRDTextNode)
        return this->ownerDocument->CreateTextNode(data.c_str());
    return this->ownerDocument->CreateComment(data.c_str());
}

// The members above are defined only here, so other files can link against just these two
// instantiations.
template class MRDCharacterDataImpl<MRDText, MRDTextNode>;
template class MRDCharacterDataImpl<MRDComment, MRDCommentNode>;

}  // namespace MirelleDOMImpl
