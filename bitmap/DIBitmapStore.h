#pragma once
// Owner of the bitmaps of one cover; the bitmaps it hands out live as long as it.

class DIBitmapStore {
public:
    virtual ~DIBitmapStore() {}
    virtual void DeleteAllBitmaps() = 0;
};
