#pragma once
// What sessions and their connectors need of the protocol object: a session joins its list of
// live sessions when made and leaves it when it ends; a connector connects only while there is
// one. While the protocol object closes, an ending session tells nobody and a connector drops
// the frames that still arrive. The protocol object implements it and is the process's list while
// it exists.

class ZxSession;

class ZxSessionList
{
public:
    virtual ~ZxSessionList();

    virtual void addSession(ZxSession* session) = 0;
    virtual void removeSession(ZxSession* session) = 0;
    virtual bool closing() const = 0;

    // The process's list (null while there is no protocol object).
    static ZxSessionList* current();
    static void setCurrent(ZxSessionList* list);
};
