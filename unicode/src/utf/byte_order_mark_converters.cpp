// The byte-order-mark transcoders are templates in their header; their
// destructors here give each class one home (its type information and
// virtual table live in this library).
#include "byte_order_mark.h"

UTF16BOMinserter::~UTF16BOMinserter() = default;
UTF16BOMremover::~UTF16BOMremover() = default;
UTF32BOMinserter::~UTF32BOMinserter() = default;
UTF32BOMremover::~UTF32BOMremover() = default;
