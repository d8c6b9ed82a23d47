#pragma once
// The "Retrieve Picture" item of every avatar window: offered while the element's picture is
// announced and not fetched, and asking for the element's details when it is announced.

class ZxElement;

bool PictureAwaitsFetch(const ZxElement& element);
void RetrievePicture(ZxElement& element);
