#pragma once
// Other members' and groups' pictures are fetched one at a time: the flag is 1 while no picture
// request is outstanding. The elements start the chain and, when an answer or their own end
// comes, ask here for the next element still without its picture.

class ZxClnPlc;
class ZxGroup;
class ZxElement;

class PictureFetch
{
public:
    int Flag() const { return m_flag; }
    void SetFlag(int flag) { m_flag = flag; }
    // Asks for the picture of the first element (not the local member) whose picture the server
    // holds and this client has neither fetched nor asked for; with none left, or nothing sent,
    // no request is outstanding any more.
    void RequestNext(ZxClnPlc& place);
    // A new connection: whatever was asked on the old one will not be answered.
    void Reset() { m_flag = 1; }

private:
    ZxElement* FirstMissing(const ZxGroup& group, const ZxElement* skip) const;

    int m_flag = 1;
};
