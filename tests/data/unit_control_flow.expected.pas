unit Loader;

interface

procedure LoadAll(const Folder: string);
 
implementation

uses
SysUtils;

(* A note in the other comment form: begin *)

 procedure LoadAll(const Folder: string);
 var
  Search: TSearchRec;
  Count: Integer;
 begin
  Count := 0;
  {
    This comment runs over several lines and
    mentions begin and end, which do not count.
  }
  if FindFirst(Folder + '\*.pas', faAnyFile, Search) = 0 then
   try
   repeat
    if (Search.Attr and faDirectory) = 0 then
     Inc(Count)
    else
     WriteLn('skipping ', Search.Name);
   until FindNext(Search) <> 0;
   finally
    FindClose(Search);
   end;
  while Count > 0 do
   begin
    Dec(Count);
    with TStringList.Create do
     try
     Add('it''s done');  // end
     except
      on E: Exception do
      WriteLn(E.Message);
     end;
   end;
  	WriteLn('tab-indented line stays behind the new spaces');
 end;

 initialization
  WriteLn('loaded');

 end.
