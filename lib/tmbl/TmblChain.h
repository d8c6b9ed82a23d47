#pragma once
// The linking of a doubly linked chain's nodes at its tail and out of it, which the library's
// lists share; each list keeps its own head, tail, count and ownership. Prev and Next name the
// node's links.

namespace tmblchain {

template <auto Prev, auto Next, typename Node> void linkAtTail(Node*& head, Node*& tail, Node* node)
{
    node->*Prev = tail;
    if (tail)
        tail->*Next = node;
    else
        head = node;
    tail = node;
}

// The node's own links are left as they were.
template <auto Prev, auto Next, typename Node> void unlink(Node*& head, Node*& tail, Node* node)
{
    if (node->*Prev)
        (node->*Prev)->*Next = node->*Next;
    else
        head = node->*Next;
    if (node->*Next)
        (node->*Next)->*Prev = node->*Prev;
    else
        tail = node->*Prev;
}

} // namespace tmblchain
