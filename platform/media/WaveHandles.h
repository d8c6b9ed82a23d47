/*
 * Turns a handle into a shared device and routes one direction's calls to it. An open passes the
 * checks, gets an endpoint for the device's PCM, enters the device in the table and only then
 * starts it, since the start needs the handle. Later calls look the device up afresh, and a close
 * takes the entry out only when the device agreed to close.
 */
#pragma once
// The handle table and the calls that wave-out and wave-in answer alike, for one direction:
// Device is its device class, Handle its handle type.

#include "platform/base/HandleTable.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/WaveDevice.h"
#include "platform/media/WaveOpen.h"

namespace win::media {

template <class Device, class Handle> class WaveHandles
{
public:
    static std::shared_ptr<Device> find(Handle device)
    {
        return table().find(reinterpret_cast<uintptr_t>(device));
    }

    // endpoint: the backend's sink or source, opened for the device's PCM (null: none opened).
    template <class OpenEndpoint>
    static MMRESULT open(Handle* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                         DWORD_PTR instance, DWORD flags, UINT devices, OpenEndpoint openEndpoint)
    {
        const MMRESULT checked = CheckOpen(deviceId, format, flags, devices);
        // A query ends here, so it may pass a null device pointer and opens no endpoint.
        if (checked != MMSYSERR_NOERROR || (flags & WAVE_FORMAT_QUERY))
            return checked;
        if (!device)
            return MMSYSERR_INVALPARAM;
        // A GSM open asks for 8000 Hz, one channel and 16 bits; a PCM open asks for its own
        // values.
        auto endpoint = openEndpoint(DevicePcm(*format));
        if (!endpoint)
            return MMSYSERR_ALLOCATED;
        auto opened = std::make_shared<Device>(WaveCallback{flags & CALLBACK_TYPEMASK, callback, instance},
                                               *format, std::move(endpoint));
        const uintptr_t handle = table().add(opened);
        if (!handle || !opened->start(handle)) {
            table().remove(handle);
            return MMSYSERR_NOMEM;
        }
        *device = reinterpret_cast<Handle>(handle);
        return MMSYSERR_NOERROR;
    }

    static MMRESULT prepare(Handle device, WAVEHDR* header, UINT size)
    {
        return find(device) ? WaveDevice::prepare(header, size) : MMSYSERR_INVALHANDLE;
    }

    static MMRESULT unprepare(Handle device, WAVEHDR* header, UINT size)
    {
        return find(device) ? WaveDevice::unprepare(header, size) : MMSYSERR_INVALHANDLE;
    }

    static MMRESULT enqueue(Handle device, WAVEHDR* header, UINT size)
    {
        // The shared pointer keeps the device alive during the call, even if another thread closes
        // it and the table entry goes.
        const auto d = find(device);
        return d ? d->enqueue(header, size) : MMSYSERR_INVALHANDLE;
    }

    // Calls fn on the device; MMSYSERR_INVALHANDLE when there is none.
    template <class Fn> static MMRESULT with(Handle device, Fn fn)
    {
        const auto d = find(device);
        if (!d)
            return MMSYSERR_INVALHANDLE;
        fn(*d);
        return MMSYSERR_NOERROR;
    }

    static MMRESULT close(Handle device)
    {
        const auto d = find(device);
        if (!d)
            return MMSYSERR_INVALHANDLE;
        const MMRESULT result = d->close();
        // WAVERR_STILLPLAYING leaves the entry in place, so the caller can reset and then close
        // with the same handle.
        if (result == MMSYSERR_NOERROR)
            table().remove(reinterpret_cast<uintptr_t>(device));
        return result;
    }

private:
    static HandleTable<Device>& table()
    {
        static HandleTable<Device> devices;
        return devices;
    }
};

} // namespace win::media
