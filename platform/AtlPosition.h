#pragma once
// The opaque position of the list and map containers: the address of a node.

struct __POSITION
{
};
typedef __POSITION* POSITION;
