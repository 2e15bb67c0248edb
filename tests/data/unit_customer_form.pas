unit CustomerForm;

{ The customer editing window: loads a customer from the database, validates the
  fields the user changed and writes them back in one transaction. }

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls, DB, ADODB, Grids, DBGrids;

type
  TCustomerStatus = (csActive, csSuspended, csClosed);

  TCustomerRecord = record
    Id: Integer;
    Name: string;
    Street, City, PostalCode: string;
    CreditLimit: Currency;
    Status: TCustomerStatus;
  end;

  TfrmCustomer = class(TForm)
    pnlTop: TPanel;
    edtName: TEdit;
    edtStreet: TEdit;
    edtCity: TEdit;
    edtPostalCode: TEdit;
    edtCreditLimit: TEdit;
    btnSave: TButton;
    btnCancel: TButton;
    qryCustomer: TADOQuery;
    procedure FormCreate(Sender: TObject);
    procedure btnSaveClick(Sender: TObject);
    procedure btnCancelClick(Sender: TObject);
  private
    FCustomer: TCustomerRecord;
    FModified: Boolean;
    function ValidateFields(out Message: string): Boolean;
    procedure LoadCustomer(CustomerId: Integer);
    procedure StoreCustomer(const Customer: TCustomerRecord);
  public
    property Modified: Boolean read FModified write FModified;
  end;

var
  frmCustomer: TfrmCustomer;

implementation

{$R *.dfm}

const
  SelectCustomerSql = 'SELECT Id, Name, Street, City, PostalCode, CreditLimit, Status ' +
    'FROM Customers WHERE Id = :Id';
  UpdateCustomerSql = 'UPDATE Customers SET Name = :Name, Street = :Street, City = :City, ' +
    'PostalCode = :PostalCode, CreditLimit = :CreditLimit WHERE Id = :Id';

procedure TfrmCustomer.FormCreate(Sender: TObject);
begin
  FModified := False;
  if ParamCount > 0 then
    LoadCustomer(StrToIntDef(ParamStr(1), 0))
  else
    Caption := 'New customer';
end;

procedure TfrmCustomer.LoadCustomer(CustomerId: Integer);
begin
  qryCustomer.Close;
  qryCustomer.SQL.Text := SelectCustomerSql;
  qryCustomer.Parameters.ParamByName('Id').Value := CustomerId;
  qryCustomer.Open;
  try
    if qryCustomer.IsEmpty then
      raise Exception.CreateFmt('Customer %d does not exist', [CustomerId]);
    with FCustomer do
    begin
      Id := qryCustomer.FieldByName('Id').AsInteger;
      Name := qryCustomer.FieldByName('Name').AsString;
      Street := qryCustomer.FieldByName('Street').AsString;
      City := qryCustomer.FieldByName('City').AsString;
      PostalCode := qryCustomer.FieldByName('PostalCode').AsString;
      CreditLimit := qryCustomer.FieldByName('CreditLimit').AsCurrency;
      case qryCustomer.FieldByName('Status').AsInteger of
        0: Status := csActive;
        1: Status := csSuspended;
      else
        Status := csClosed;
      end;
    end;
  finally
    qryCustomer.Close;
  end;
  edtName.Text := FCustomer.Name;
  edtStreet.Text := FCustomer.Street;
  edtCity.Text := FCustomer.City;
  edtPostalCode.Text := FCustomer.PostalCode;
  edtCreditLimit.Text := CurrToStr(FCustomer.CreditLimit);
end;

function TfrmCustomer.ValidateFields(out Message: string): Boolean;
var
  Limit: Currency;
  Index: Integer;
begin
  Result := False;
  Message := '';
  if Trim(edtName.Text) = '' then
  begin
    Message := 'Please enter the customer''s name.';
    Exit;
  end;
  for Index := 1 to Length(edtPostalCode.Text) do
    if not CharInSet(edtPostalCode.Text[Index], ['0'..'9', ' ']) then
    begin
      Message := 'The postal code may only hold digits.';
      Exit;
    end;
  if not TryStrToCurr(edtCreditLimit.Text, Limit) then
    Message := 'The credit limit is not a number.'
  else if Limit < 0 then
    Message := 'The credit limit cannot be negative.'
  else
    Result := True;
end;

procedure TfrmCustomer.StoreCustomer(const Customer: TCustomerRecord);
begin
  qryCustomer.Connection.BeginTrans;
  try
    qryCustomer.SQL.Text := UpdateCustomerSql;
    qryCustomer.Parameters.ParamByName('Name').Value := Customer.Name;
    qryCustomer.Parameters.ParamByName('Street').Value := Customer.Street;
    qryCustomer.Parameters.ParamByName('City').Value := Customer.City;
    qryCustomer.Parameters.ParamByName('PostalCode').Value := Customer.PostalCode;
    qryCustomer.Parameters.ParamByName('CreditLimit').Value := Customer.CreditLimit;
    qryCustomer.Parameters.ParamByName('Id').Value := Customer.Id;
    qryCustomer.ExecSQL;
    qryCustomer.Connection.CommitTrans;
  except
    on E: Exception do
    begin
      qryCustomer.Connection.RollbackTrans;
      MessageDlg('Saving failed: ' + E.Message, mtError, [mbOK], 0);
    end;
  end;
end;

procedure TfrmCustomer.btnSaveClick(Sender: TObject);
var
  Message: string;
begin
  if not ValidateFields(Message) then
  begin
    MessageDlg(Message, mtWarning, [mbOK], 0);
    Exit;
  end;
  FCustomer.Name := Trim(edtName.Text);
  FCustomer.Street := Trim(edtStreet.Text);
  FCustomer.City := Trim(edtCity.Text);
  FCustomer.PostalCode := Trim(edtPostalCode.Text);
  FCustomer.CreditLimit := StrToCurr(edtCreditLimit.Text);
  StoreCustomer(FCustomer);
  FModified := False;
  ModalResult := mrOk;
end;

procedure TfrmCustomer.btnCancelClick(Sender: TObject);
begin
  // Leave without a question when nothing was changed.
  if FModified and (MessageDlg('Discard your changes?', mtConfirmation,
    [mbYes, mbNo], 0) <> mrYes) then
    Exit;
  ModalResult := mrCancel;
end;

end.
